/*
 * Follows the player's way through the intro, the menu and the game, and checks what the menu
 * hands on and what it shows on return. Tests load a scene, let its entrances play, tap a named
 * button and wait with AwaitSceneChange before they look at the new scene. The chosen mode, the
 * recipes and the recipe book are reached through engine systems, so they can be compared across
 * scene loads. Controllers belong to a scene and are looked up again after each change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/VEngine.h"
#include "food/TikoFoodGamePageBase.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliMenuAnimPulse.h"
#include "icecream/ZeliMenuController.h"
#include "icecream/ZeliMenuObjAnimShow.h"
#include "icecream/ZeliMenuRedPanda.h"
#include "icecream/ZeliRecipeBook.h"
#include "icecream/ZeliSystem.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneRig.h"

namespace {

using Platform::Node;
using Platform::Vec2;
using Tiko::IceCream::ZeliMenuObjAnimShow;

/// The real scenes from the menu's point of view; touches go through the event system.
class MenuScene : public SceneTest::SceneRig {
  protected:
    /// Until the scene loader has faded in, loaded and faded out again.
    void AwaitSceneChange() { Frames(96); }

    const std::string& SceneName() const { return app->Scenes().ActiveScene().name; }
    Tiko::IceCream::ZeliSystem& System() const {
        return *Velto::VEngine::Instance()->GetSystem<Tiko::IceCream::ZeliSystem>();
    }

    int Playing(const std::string& name) const {
        const auto voices = sound->Voices();
        return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& v) {
            // Voices with id 0 are left out, and the name may stand anywhere in the clip:
            // "welcome" counts each clip whose name contains it.
            return v.id != 0 && v.clip.find(name) != std::string::npos;
        }));
    }
};

TEST_F(MenuScene, TheIntroLeadsToTheMenu) {
    Load("Intro");
    // Steps one frame at a time to stop as soon as the menu is active; after 400 frames it gives
    // up and the check below reports the scene it was left in.
    for (int i = 0; i < 400 && SceneName() != "Menu"; ++i) Frames(1);
    EXPECT_EQ(SceneName(), "Menu");
}

TEST_F(MenuScene, TheEntriesLoadTheGameInTheirMode) {
    struct Case {
        const char* entry;
        const char* mode;
        const char* firstPage;
    } cases[] = {{"BtnMake", "make", "mixing"}, {"BtnDecorate", "decorate", "decorate"}};
    // Both cases run in the same app, so the second also shows that "decorate" replaces the "make"
    // chosen before.
    for (const Case& c : cases) {
        Load("Menu");
        Frames(64);  // everything has flown in
        Tap(Named(c.entry));
        AwaitSceneChange();
        ASSERT_EQ(SceneName(), "Game") << c.entry;
        EXPECT_EQ(System().SelectedMode, c.mode);
        auto* gc = Find<Tiko::IceCream::ZeliGameController>();
        ASSERT_NE(gc, nullptr);
        // The page is compared by id, not by index, so the case table does not depend on the order
        // of the pages.
        EXPECT_EQ(gc->Pages()[static_cast<std::size_t>(gc->CurPage())]->id, c.firstPage) << c.entry;
    }
}

TEST_F(MenuScene, DecorateIsKeptWhenTheGameStartsAgain) {
    Load("Menu");
    Frames(64);
    Tap(Named("BtnDecorate"));
    AwaitSceneChange();
    Find<Tiko::IceCream::ZeliGameController>()->ToScene("Game");  // what the restart button does
    AwaitSceneChange();
    // The restart loads Game again, so the controller is looked up anew; its page shows that it
    // started from the mode still held by ZeliSystem.
    auto* gc = Find<Tiko::IceCream::ZeliGameController>();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(System().SelectedMode, "decorate");
    EXPECT_EQ(gc->CurPage(), 2);
}

TEST_F(MenuScene, TheWelcomePlaysAtTheFirstMenuOnlyAndHomeComesBackToTheMenu) {
    Load("Menu");
    EXPECT_EQ(Playing("welcome"), 1);
    Frames(64);
    Tap(Named("BtnMake"));
    AwaitSceneChange();
    ASSERT_EQ(SceneName(), "Game");
    // The greeting has to be silent here, or the last check could not tell a leftover voice from a
    // second greeting.
    EXPECT_EQ(Playing("welcome"), 0);
    Frames(20);
    Tap(Named("BtnHome"));
    AwaitSceneChange();
    ASSERT_EQ(SceneName(), "Menu");
    EXPECT_EQ(Playing("welcome"), 0) << "the greeting is once per run";
}

TEST_F(MenuScene, TheCounterAndTheBadgeShowTheDiscoveriesAndTheBookOpensFromTheMenu) {
    Load("Menu");
    EXPECT_FALSE(Named("Badge").ActiveSelf()) << "nothing new yet";
    // A catalogue of 12 with three found, two of them not yet seen in the book.
    Recipes().combos.resize(12);
    // Three unlocked less the one marked as seen leaves two new, hence the "3/12" and "2" expected
    // below.
    for (std::size_t i = 0; i < 3; ++i) Recipes().TryUnlockRecipe(Recipes().combos[i].ingredIds);
    Recipes().UnNewRecipes({Recipes().combos[0].id});
    // The menu is loaded again so that its counter and badge are set up with these finds in place.
    Load("Menu");
    EXPECT_EQ(Named("RecipeCount").FindDeep("Label")->GetComponent<Platform::Text>()->text, "3/12");
    ASSERT_TRUE(Named("Badge").ActiveSelf());
    EXPECT_EQ(Named("Badge").FindDeep("Count")->GetComponent<Platform::Text>()->text, "2");

    auto& book = *Velto::VEngine::Instance()->GetSystem<Tiko::IceCream::ZeliRecipeBook>();
    Tap(Named("BtnRecipeBook"));
    Frames(20);
    // Opening the book is enough to hide the badge; the test turns to no recipe in it.
    EXPECT_FALSE(Named("Badge").ActiveSelf());
    EXPECT_TRUE(book.GetNode().ActiveSelf());
}

TEST_F(MenuScene, EverythingFliesInFromOutsideTheViewAndThenThePandaBobsAndTheSignWobbles) {
    Load("Menu");
    const Platform::Camera& cam = *Platform::Camera::Main();
    auto* menu = Find<Tiko::IceCream::ZeliMenuController>();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->AnimObjs().empty());
    for (const ZeliMenuObjAnimShow* obj : menu->AnimObjs()) {
        const auto start = cam.WorldToViewportPoint({obj->StartPos().x, obj->StartPos().y, 0});
        // Viewport coordinates run from 0 to 1 across the view. The margin of 0.02 also accepts a
        // start just inside the edge: x = 0.01 passes, x = 0.5 with y = 0.5 does not. Only the
        // start point is tested, not the extent of the picture.
        const bool outside = start.x < 0.02f || start.x > 0.98f || start.y < 0.02f || start.y > 0.98f;
        EXPECT_TRUE(outside) << obj->GetNode().Name() << " starts in view at " << start.x << ", " << start.y;
    }
    auto& panda = *Named("RedPanda").GetComponent<Tiko::IceCream::ZeliMenuRedPanda>();
    auto& sign = *Named("Sign").GetComponent<Tiko::IceCream::ZeliMenuAnimPulse>();
    // Neither idle motion may begin during the flight; both are expected only once it is over.
    EXPECT_FALSE(panda.IsMoving());
    EXPECT_FALSE(sign.IsShaking());

    Frames(96);  // three seconds: every flight is over
    for (const ZeliMenuObjAnimShow* obj : menu->AnimObjs()) {
        EXPECT_FALSE(obj->IsFlying()) << obj->GetNode().Name();
        // The panda is already bobbing by now, so it is away from its rest position and gets its
        // own range below.
        if (obj->GetNode().Name() == "RedPanda") continue;
        EXPECT_NEAR(obj->GetNode().Position().x, obj->RestPos().x, 1e-4f) << obj->GetNode().Name();
        EXPECT_NEAR(obj->GetNode().Position().y, obj->RestPos().y, 1e-4f) << obj->GetNode().Name();
    }
    EXPECT_TRUE(panda.IsMoving());
    // The bob is measured from the rest height: with a rest at y = -1 the panda must be below -1.1
    // and no lower than -2, give or take the rounding tolerance.
    const float pandaRest = panda.GetNode().GetComponent<ZeliMenuObjAnimShow>()->RestPos().y;
    EXPECT_LT(panda.GetNode().Position().y, pandaRest - 0.1f) << "sinking";
    // It sinks one world unit at most below its rest.
    EXPECT_GE(panda.GetNode().Position().y, pandaRest - 1 - 1e-4f);
    EXPECT_TRUE(sign.IsShaking());
}

}  // namespace
