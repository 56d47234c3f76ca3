/*
 * Plays the real game offscreen and works its settings panel through pointer taps, checking that
 * buttons stay on the screen and card, labels fit their boxes and looked-up texts exist in every
 * language. SetUp opens the screen for the current device but does not start the game. Boot does
 * that and fills the two system pointers which the other helpers read, so a test calls it before
 * any of them. Taps go through the app's event queue and frames are stepped by hand, so the panel
 * changes only as Step runs.
 */
#include <gtest/gtest.h>

#ifdef ICECREAM_HAVE_SDL
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/VEngine.h"
#include "e2e/ScreenRig.h"
#include "icecream/ZeliRecipeBook.h"
#include "icecream/ZeliSystem.h"
#include "input/VTappableUI.h"
#include "locale/TikoSettingsView.h"
#include "locale/VLocaleSystem.h"
#include "locale/ZeliSettings.h"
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

/// The real game from its intro, drawn offscreen, with the settings panel opened by its cog.
/// ICECREAM_SHOT_DIR, when set, keeps the pictures for a look.
class SettingsScreenTest : public ScreenTest::ScreenRig, public ::testing::WithParamInterface<Device> {
  protected:
    // Booting is left to the test, so that one of them can install its lookup watcher first.
    void SetUp() override {
        const Device& d = GetParam();
        Open(d.width, d.height, d.dpi);
    }
    // The watcher holds a reference to a local set of the test. Clearing it here covers a test
    // that an ASSERT ended early, before the app is torn down.
    void TearDown() override {
        Velto::VLocale::WatchLookups(nullptr);
        ScreenRig::TearDown();
    }

    void Boot() {
        app->Boot();
        Step(2);
        settings = Velto::VEngine::Instance()->GetSystem<Tiko::IceCream::ZeliSettings>();
        ASSERT_NE(settings, nullptr);
        locale = Velto::VEngine::Instance()->GetSystem<Velto::VLocaleSystem>();
        ASSERT_NE(locale, nullptr);
    }
    // Paths are relative to the settings node. A missing path is recorded as a failure and the
    // settings node itself is returned, so the caller still has a valid reference.
    Node& Ui(const std::string& path) const {
        Node* node = settings->GetNode().Find(path);
        if (!node) ADD_FAILURE() << "no settings node " << path;
        return node ? *node : settings->GetNode();
    }
    // The centre is the midpoint of two opposite corners: (100, 200) and (300, 260) give (200,
    // 230). The press and the release each get a frame of their own, with the same pointer id.
    void Tap(const std::string& path) {
        const auto c = Ui(path).Rect()->WorldCorners();
        const Platform::Vec2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        app->Events().PointerDown(1, centre);
        Step(1);
        app->Events().PointerUp(1, centre);
        Step(1);
    }
    void OpenPanel() {
        Tap("BtnSettings");
        // Thirty frames at 1/60 s give the panel half a second to open.
        Step(30);
        ASSERT_TRUE(Ui("Panel").ActiveSelf());
    }
    // The device name is part of the file name, so the pictures of different devices do not
    // overwrite each other when they share one folder. Reading the file back shows that it decodes
    // as an image of the screen's width.
    void Shoot(const std::string& what) {
        const auto file = ShotFile("settings_" + what + "_" + std::string(GetParam().name) + ".png");
        ASSERT_TRUE(sdl->SaveScreenshot(file));
        Platform::Sdl::ImagePixels img;
        ASSERT_TRUE(Platform::Sdl::ReadImage(file, img));
        EXPECT_EQ(img.width, GetParam().width);
    }
    /// The node's rectangle lies on the screen.
    void ExpectOnScreen(const Node& node) {
        const auto c = node.Rect()->WorldCorners();
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        // Half a pixel of slack absorbs rounding: on a screen 1136 wide, a right edge at 1136.4
        // passes and one at 1137 fails.
        EXPECT_GE(c[0].x, -0.5f) << node.Name();
        EXPECT_GE(c[0].y, -0.5f) << node.Name();
        EXPECT_LE(c[2].x, w + 0.5f) << node.Name();
        EXPECT_LE(c[2].y, h + 0.5f) << node.Name();
    }
    /// Every button of the shown page lies on the screen, inside the panel's card.
    void ExpectButtonsOnTheCard() {
        const auto card = Ui("Panel/Board").Rect()->WorldCorners();
        ExpectOnScreen(Ui("Panel/Board"));
        for (auto* button : Ui("Panel/Board").GetComponentsInChildren<Velto::TwoDee::VTappableUI>()) {
            const auto c = button->GetNode().Rect()->WorldCorners();
            EXPECT_GE(c[0].x, card[0].x - 0.5f) << button->GetNode().Name();
            EXPECT_GE(c[0].y, card[0].y - 0.5f) << button->GetNode().Name();
            EXPECT_LE(c[2].x, card[2].x + 0.5f) << button->GetNode().Name();
            EXPECT_LE(c[2].y, card[2].y + 0.5f) << button->GetNode().Name();
        }
    }
    /// The language whose panel and privacy texts are the longest, to look at.
    std::string LongestLanguage() const {
        std::string longest = locale->DefaultLang();
        std::size_t most = 0;
        for (const std::string& lang : locale->Languages()) {
            std::size_t length = 0;
            for (const auto& t : locale->GetLocale(lang)->texts)
                if (t.key.starts_with("privacy_") || t.key.starts_with("settings_")) length += t.value.size();
            // Only a strictly larger total replaces the choice, so the first of equally long
            // languages wins, and the default stays if no text matches.
            if (length > most) most = length, longest = lang;
        }
        return longest;
    }

    // Both are looked up in the engine by Boot, not owned, and null until then.
    Tiko::IceCream::ZeliSettings* settings = nullptr;
    Velto::VLocaleSystem* locale = nullptr;
};

TEST_P(SettingsScreenTest, ThePanelAndItsPrivacyPageStayOnScreenInTheLongestLanguage) {
    Boot();
    OpenPanel();
    const std::string lang = LongestLanguage();
    // The language is switched before anything is measured, so both pages are checked with the
    // long texts.
    Tap("Panel/Board/Flag_" + lang);
    ASSERT_EQ(locale->SelectedLang.Value(), lang);
    EXPECT_EQ(settings->view->BtnLanguages().size(), locale->Languages().size())
        << "a flag per language file";
    ExpectButtonsOnTheCard();
    Shoot("panel_" + lang);

    Tap("Panel/Board/BtnPrivacy");
    Step(2);
    ASSERT_TRUE(settings->view->IsPrivacyShown());
    ExpectButtonsOnTheCard();
    Shoot("privacy_" + lang);

    // Closing the privacy page must lead back to the open panel; the second close button hides the
    // panel itself.
    Tap("Panel/Board/Privacy/BtnClose");
    EXPECT_FALSE(settings->view->IsPrivacyShown());
    EXPECT_TRUE(Ui("Panel").ActiveSelf());
    Tap("Panel/Board/BtnClose");
    Step(30);
    EXPECT_FALSE(Ui("Panel").ActiveSelf());
}

TEST_P(SettingsScreenTest, EveryLabelOfThePanelAndThePrivacyPageFitsItsBoxInEveryLanguage) {
    if (std::string(GetParam().name) != "reference") GTEST_SKIP() << "boxes are in layout units";
    Boot();
    Platform::Sdl::TextCache fonts(sdl->Native());
    for (const std::string& lang : locale->Languages()) {
        // No frame is stepped after the switch, so the labels must take their new text within this
        // call.
        locale->SelectedLang.Next(lang);
        // The panel was never opened in this test, so inactive nodes have to be included.
        for (Platform::Text* text : Ui("Panel").GetComponentsInChildren<Platform::Text>(true)) {
            const std::string where = lang + ": \"" + text->text + "\" in " + text->GetNode().Name();
            // An empty label would fit any box, so it is failed separately.
            EXPECT_FALSE(text->text.empty()) << where;
            const auto size = text->GetNode().Rect()->Size();
            // The width is cut to whole units: a box 250.7 wide is laid out at 250, then compared
            // with 250.7.
            const auto* block = fonts.Get(text->font, text->text, text->fontSize, static_cast<int>(size.x),
                                          text->alignment, text->richText);
            ASSERT_NE(block, nullptr) << where;
            EXPECT_LE(block->width, size.x) << where;
            EXPECT_LE(block->height, size.y) << where;
        }
    }
}

// Whatever the screens ask the locale system for while they are shown, in every language file: a key
// missing from one would show the English text, or nothing, to a child who reads another language.
TEST_P(SettingsScreenTest, EveryTextTheScreensAskForIsInEveryLanguageFile) {
    if (std::string(GetParam().name) != "reference") GTEST_SKIP() << "the same texts on every screen";
    std::set<std::string> asked;
    // Installed before Boot, so lookups made while the game starts are collected too. Repeated
    // keys collapse in the set.
    Velto::VLocale::WatchLookups([&asked](std::string_view key) { asked.emplace(key); });
    Boot();
    OpenPanel();
    Tap("Panel/Board/BtnPrivacy");
    Tap("Panel/Board/Privacy/BtnClose");
    Tap("Panel/Board/BtnClose");
    Step(30);
    for (const char* mode : {"make", "decorate"})
        for (const char* scene : {"Menu", "Game"}) {
            // The mode is set before the scene loads, so each of the four mode and scene pairs is
            // built with it and then runs for 60 frames.
            Velto::VEngine::Instance()->GetSystem<Tiko::IceCream::ZeliSystem>()->SelectedMode = mode;
            app->Scenes().LoadScene(scene);
            Step(60);
        }
    if (auto* book = Velto::VEngine::Instance()->GetSystem<Tiko::IceCream::ZeliRecipeBook>()) {
        book->Show(true);
        Step(30);
        for (int page = 0; page < book->MaxPage(); ++page) book->Next();
    }
    // Collecting ends here, before the set is read.
    Velto::VLocale::WatchLookups(nullptr);

    // With no keys collected, the loops below would pass without checking anything.
    ASSERT_FALSE(asked.empty());
    for (const std::string& lang : locale->Languages()) {
        std::set<std::string> keys;
        for (const auto& t : locale->GetLocale(lang)->texts) keys.insert(t.key);
        // A missing key does not stop the loop, so one run lists all the gaps in all the
        // languages.
        for (const std::string& key : asked) EXPECT_TRUE(keys.contains(key)) << lang << " lacks " << key;
    }
}

// Three tests on three devices make nine cases; the two that skip all but the reference screen
// leave five that do the work.
INSTANTIATE_TEST_SUITE_P(Devices, SettingsScreenTest, ::testing::ValuesIn(kDevices));

}  // namespace
#endif
