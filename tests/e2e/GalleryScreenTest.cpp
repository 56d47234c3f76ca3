/*
 * Plays one game up to a saved picture, destroys the app, starts a second one in the same process
 * and checks that its gallery shows that picture. The two runs are linked through files in the
 * fixture's data folder, which the test also reads through an album object of its own, so names
 * and counts on disk are checked apart from the screens. Taps go in as pointer events at a node's
 * centre, and waits advance the app frame by frame until a condition holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/VEngine.h"
#include "e2e/ScreenRig.h"
#include "food/TikoFoodGameButton.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/ZeliGallery.h"
#include "icecream/ZeliGalleryAlbum.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameIceCone.h"
#include "icecream/ZeliGamePageDecorate.h"
#include "platform/App.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/sdl/SdlImageFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;
using Tiko::IceCream::ZeliGalleryAlbum;

/// The real game drawn offscreen: an ice cream made, its picture kept with the camera button, then the
/// app started again and the gallery opened from the menu, with a finger.
class GalleryScreen : public ScreenTest::ScreenRig {
  protected:
    // The progress file has to be on disk before Open; the unnamed stream closes, and so flushes,
    // at the end of its statement.
    void SetUp() override {
        std::ofstream(data.Path() / "tikoRecipes.json")
            << R"({"ingreds":[],"recipes":[{"id":"mango","isUnlocked":true,"isNew":false}]})";
        Open(1136, 640, 0);
    }
    // Launch options outlive the fixture, so they are reset here even when a failed assertion ends
    // the test early.
    ~GalleryScreen() override { Scenes::SetLaunchOptions({}); }

    // The condition is tested before each step and once more at the end, so it may already hold
    // with no frame run, and it must have no side effects.
    bool Until(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Step(1);
        return done();
    }
    // Corners 0 and 2 are diagonal, so their mean is the centre. The node needs a UI rectangle.
    void TapNode(const Platform::Node& node) {
        const auto c = node.Rect()->WorldCorners();
        const Platform::Vec2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        app->Events().PointerDown(1, centre);
        app->Events().PointerUp(1, centre);
        Step(1);
    }
    // A button that is hidden, moving or waiting is not tapped until it settles; if it never does,
    // the tap is left out.
    void TapButton(const Tiko::Food::TikoFoodGameButton& btn) {
        ASSERT_TRUE(Until([&] { return btn.GetNode().ActiveSelf() && !btn.IsMoving() && !btn.IsWaiting(); }));
        TapNode(btn.GetNode());
    }
    Platform::Node& Named(const std::string& name) {
        Platform::Node* n = app->GetWorld().FindDeep(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
};

TEST_F(GalleryScreen, APictureKeptInAGameIsTheFirstInTheGalleryAfterTheAppStartsAgain) {
    // An older picture is there already.
    ZeliGalleryAlbum album(data.Path() / "gallery");
    std::ifstream star(fs::path(std::getenv("ICECREAM_ASSETS")) / "particles" / "star.png", std::ios::binary);
    const std::vector<std::uint8_t> older{std::istreambuf_iterator<char>(star),
                                          std::istreambuf_iterator<char>()};
    ASSERT_FALSE(album.Add(older).empty());

    Scenes::SetLaunchOptions({.mode = "decorate"});
    app->Boot("Game");
    Step(2);
    auto& page = *app->GetWorld().FindComponent<Tiko::IceCream::ZeliGamePageDecorate>(true);
    auto& gc = *app->GetWorld().FindComponent<Tiko::IceCream::ZeliGameController>();
    TapButton(*page.btnNext);
    ASSERT_TRUE(
        Until([&] { return page.CurStage() == Tiko::IceCream::ZeliGamePageDecorate::Stage::Scoops; }));
    // The flavour is chosen by raising the event directly, with no tap on the screen.
    gc.OnSelectIceCream.Raise("mango");
    ASSERT_TRUE(Until([&] { return !page.iceCone->IsStacking; }));
    TapButton(*page.btnNext);
    TapButton(*page.btnCamera);
    ASSERT_TRUE(page.HasFreshPicture());
    const auto kept = album.Pictures();
    ASSERT_EQ(kept.size(), 2u);
    // The album lists the newest first, and the older picture added above took the number before
    // this one.
    EXPECT_EQ(kept.front().filename(), "creation-000002.png");
    // The ice cream alone, on its backdrop, at the picture's own size whatever the screen.
    Platform::Sdl::ImagePixels picture;
    ASSERT_TRUE(Platform::Sdl::ReadImage(kept.front(), picture));
    EXPECT_EQ(picture.width, 480);
    EXPECT_EQ(picture.height, 630);
    // (240, 315) is half of 480 by 630; the corner gives the plain backdrop, whose blue is 255.
    const auto corner = picture.At(4, 4), middle = picture.At(240, 315);
    EXPECT_EQ(corner.r, 227);
    EXPECT_EQ(corner.b, 255);
    EXPECT_NE(middle.b, 255) << "the cone is drawn in the middle";
    // Eating with nothing changed keeps no second copy.
    TapButton(*page.btnNext);
    ASSERT_TRUE(Until([&] { return gc.IsGameOver.Value(); }));
    EXPECT_EQ(album.Pictures().size(), 2u);

    // The app again, from the start, on the same data folder.
    app.reset();
    // From here on page and gc refer to a destroyed world and must not be used; album works on the
    // folder and stays valid.
    Platform::Resources::UnloadAll();
    // Without this the second start would still carry the "decorate" mode set for the first.
    Scenes::SetLaunchOptions({});
    Open(1136, 640, 0);
    app->Boot("Menu");
    Step(90);
    auto& gallery = *app->GetWorld().FindComponent<Tiko::IceCream::ZeliGallery>(true);
    EXPECT_FALSE(gallery.IsOpen());
    TapNode(Named("BtnGallery"));
    ASSERT_TRUE(gallery.IsOpen());
    ASSERT_EQ(gallery.Files().size(), 2u);
    EXPECT_EQ(gallery.Files().front().filename(), "creation-000002.png");
    ASSERT_NE(gallery.Shown().at(0), nullptr);
    EXPECT_EQ(gallery.Shown()[0]->name, "gallery/creation-000002");
    EXPECT_EQ(gallery.Shown()[0]->width, 480);
    // Two pictures fill slots 0 and 1, so the third slot exists but stays empty.
    EXPECT_EQ(gallery.Shown().at(2), nullptr);
    ASSERT_TRUE(sdl->SaveScreenshot(ShotFile("gallery.png")));

    TapNode(gallery.pictures[0]->GetNode());
    EXPECT_TRUE(gallery.IsLarge());
    // Compares pointers: the large view shows the very sprite of the small one.
    EXPECT_EQ(gallery.imgLarge->sprite, gallery.Shown()[0]);
    ASSERT_TRUE(sdl->SaveScreenshot(ShotFile("gallery_large.png")));
    // The same button steps back one level at a time: first from the large picture to the gallery,
    // then out of the gallery.
    TapNode(gallery.btnClose->GetNode());
    EXPECT_FALSE(gallery.IsLarge());
    EXPECT_TRUE(gallery.IsOpen());
    TapNode(gallery.btnClose->GetNode());
    EXPECT_FALSE(gallery.IsOpen());
}

}  // namespace
