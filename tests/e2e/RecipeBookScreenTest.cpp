/*
 * Opens the recipe book on each listed device, walks through its pages and its help by tapping
 * buttons, and checks that the panels stay on the screen. A second test measures the book's labels
 * in each language the locale system offers. Both start from a save written before the app opens,
 * and reach the book through the engine once the game has booted. Taps go straight to the event
 * system, so the tests step frames afterwards to let the book respond before they look or take a
 * picture.
 */
#include <gtest/gtest.h>

#ifdef ICECREAM_HAVE_SDL
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/VEngine.h"
#include "e2e/ScreenRig.h"
#include "icecream/ZeliHudHelp.h"
#include "icecream/ZeliRecipeBook.h"
#include "locale/VLocaleSystem.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/scene/Node.h"
#include "platform/sdl/SdlImageFile.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"
#include "support/ScratchFolder.h"

namespace {

using Platform::Node;
using Tiko::IceCream::ZeliRecipeBook;

using ScreenTest::Device;

}  // namespace

namespace ScreenTest {
// Found next to Device, so test names show the device by name.
static void PrintTo(const Device& d, std::ostream* os) {
    *os << d.name;
}
}  // namespace ScreenTest

namespace {
using ScreenTest::kDevices;

/// The real game, drawn offscreen, with a few recipes found (one of them new) and the book open.
/// ICECREAM_SHOT_DIR, when set, keeps the pictures for a look.
class RecipeBookScreenTest : public ScreenTest::ScreenRig, public ::testing::WithParamInterface<Device> {
  protected:
    void SetUp() override {
        // Written before Open, so the save is in place whenever the game comes to read it.
        std::ofstream(data.Path() / "tikoRecipes.json")
            << R"({"ingreds":[],"recipes":[{"id":"mango","isUnlocked":true,"isNew":true},)"
               R"({"id":"chocolate_strawberry","isUnlocked":true,"isNew":false}]})";
        const Device& d = GetParam();
        Open(d.width, d.height, d.dpi);
        // A failed ASSERT inside Open returns from Open alone; without this check SetUp would go
        // on to boot an app that may not be there.
        if (HasFatalFailure()) return;
        app->Boot();
        Step(2);
        book = Velto::VEngine::Instance()->GetSystem<ZeliRecipeBook>();
        ASSERT_NE(book, nullptr);
    }

    // Steps no frame itself, so the picture shows the last frame the caller stepped. Reading the
    // file back proves that it decodes and has the device's width.
    void Shoot(const std::string& what) {
        const auto file = ShotFile("book_" + what + "_" + std::string(GetParam().name) + ".png");
        ASSERT_TRUE(sdl->SaveScreenshot(file));
        Platform::Sdl::ImagePixels img;
        ASSERT_TRUE(Platform::Sdl::ReadImage(file, img));
        EXPECT_EQ(img.width, GetParam().width);
    }
    // ASSERT macros need a void function, so a missing node is recorded as a failure and the
    // book's root stands in, which lets the test run on without a null reference.
    Node& Ui(const std::string& path) const {
        Node* node = book->GetNode().Find(path);
        if (!node) ADD_FAILURE() << "no book node " << path;
        return node ? *node : book->GetNode();
    }
    // Presses and lifts at the midpoint of two opposite corners, with no frame between: corners
    // (100, 50) and (180, 90) give (140, 70).
    void Tap(const std::string& path) {
        const auto c = Ui(path).Rect()->WorldCorners();
        const Platform::Vec2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        app->Events().PointerDown(1, centre);
        app->Events().PointerUp(1, centre);
    }
    /// The node's rectangle lies on the screen.
    void ExpectOnScreen(const std::string& path) {
        const auto c = Ui(path).Rect()->WorldCorners();
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        EXPECT_GE(c[0].x, -0.5f) << path;
        EXPECT_GE(c[0].y, -0.5f) << path;
        EXPECT_LE(c[2].x, w + 0.5f) << path;
        EXPECT_LE(c[2].y, h + 0.5f) << path;
    }
    /// Every shown or hidden label of the book fits its box in the chosen language.
    void ExpectTextsFit(Platform::Sdl::TextCache& fonts, const std::string& lang) {
        // The argument true takes in inactive nodes as well, so labels on hidden panels are
        // measured without opening them.
        for (Platform::Text* text : book->GetNode().GetComponentsInChildren<Platform::Text>(true)) {
            if (text->text.empty()) continue;
            const auto size = text->GetNode().Rect()->Size();
            // The width goes in as a whole number, 200.7 as 200, while the result is compared with
            // the uncut box.
            const auto* block = fonts.Get(text->font, text->text, text->fontSize, static_cast<int>(size.x),
                                          text->alignment, text->richText);
            ASSERT_NE(block, nullptr) << text->text;
            EXPECT_LE(block->width, size.x) << lang << ": " << text->text;
            EXPECT_LE(block->height, size.y)
                << lang << ": \"" << text->text << "\" in " << text->GetNode().Name();
        }
    }

    ZeliRecipeBook* book = nullptr;
};

TEST_P(RecipeBookScreenTest, TheOpenBookAndItsHelpStayOnScreen) {
    book->Show(true);
    Step(30);
    ASSERT_TRUE(book->GetNode().ActiveSelf());
    for (const char* path :
         {"Book/Panel", "Book/BtnPrev", "Book/BtnNext", "Book/Panel/BtnClose", "Book/Panel/BtnHelp"})
        ExpectOnScreen(path);
    Shoot("page1");

    Tap("Book/BtnNext");
    Step(2);
    // Pages count from 0, so 1 is the second page.
    EXPECT_EQ(book->CurPage(), 1);
    Shoot("page2");

    Tap("Book/Panel/BtnHelp");
    Step(40);
    EXPECT_TRUE(book->helpPanel->GetNode().ActiveSelf());
    Shoot("help1");
    Tap("Help/Panel/BtnNext");
    Step(30);
    EXPECT_EQ(book->helpPanel->CurPage(), 1);
    Shoot("help2");
    // Next on the help's second page is expected to lead back to the book.
    Tap("Help/Panel/BtnNext");
    Step(2);
    EXPECT_TRUE(Ui("Book").ActiveSelf());

    // The help also closes from its first page, through its own close button, back to the book.
    Tap("Book/Panel/BtnHelp");
    Step(40);
    ASSERT_TRUE(book->helpPanel->GetNode().ActiveSelf());
    ExpectOnScreen("Help/Panel/BtnClose");
    Tap("Help/Panel/BtnClose");
    Step(2);
    EXPECT_FALSE(book->helpPanel->GetNode().ActiveSelf());
    EXPECT_TRUE(Ui("Book").ActiveSelf());

    Tap("Book/Panel/BtnClose");
    Step(30);
    // Closing must switch off the root node, not just the panel, and gets 30 frames to do so.
    EXPECT_FALSE(book->GetNode().ActiveSelf());
}

TEST_P(RecipeBookScreenTest, EveryLabelFitsItsBoxInEveryLanguage) {
    if (std::string(GetParam().name) != "reference") GTEST_SKIP() << "boxes are in layout units";
    Platform::Sdl::TextCache fonts(sdl->Native());
    auto& locale = *Velto::VEngine::Instance()->GetSystem<Velto::VLocaleSystem>();
    book->Show(true);
    Step(30);
    const std::vector<std::string> langs = locale.Languages();
    // Guards the loop below, which would pass without measuring anything if the list were empty.
    ASSERT_GE(langs.size(), 8u);
    for (const std::string& lang : langs) {
        // No frame is stepped after the switch, so what gets measured is the text the labels hold
        // as soon as this call returns.
        locale.SelectedLang.Next(lang);
        // Every page of rows, with the catalogue's names.
        for (int page = 0; page < book->MaxPage(); ++page) {
            ExpectTextsFit(fonts, lang);
            // Also called after the last page: 3 pages mean 3 calls. The loop below goes by
            // CurPage and not by a count, so the next language starts from page 0 wherever this
            // one ended.
            book->Next();
        }
        while (book->CurPage() > 0) book->Prev();
    }
}

// With no name generator given, gtest numbers these tests, and PrintTo supplies the device name
// shown beside the number.
INSTANTIATE_TEST_SUITE_P(Devices, RecipeBookScreenTest, ::testing::ValuesIn(kDevices));

}  // namespace
#endif
