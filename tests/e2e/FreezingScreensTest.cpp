#include <gtest/gtest.h>

#ifdef ICECREAM_HAVE_SDL
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e/ScreenRig.h"
#include "food/TikoFoodGameIceMachine.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameCreamIngredMixable.h"
#include "icecream/ZeliGamePageFreezing.h"
#include "icecream/ZeliGamePopInfo.h"
#include "icecream/ZeliGamePopStatus.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlImageFile.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"
#include "support/ScratchFolder.h"

namespace {

using Tiko::IceCream::ZeliGameController;
using Tiko::IceCream::ZeliGamePageFreezing;

struct Case {
    const char* name;
    int width, height;
    float dpi;
    std::vector<std::string> flavours;
    bool known;  // the recipe was found in an earlier game
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

/// The freezing page of the real game drawn offscreen, from the machine's arrival to the verdict.
/// ICECREAM_SHOT_DIR, when set, keeps the pictures for a look.
class FreezingScreens : public ScreenTest::ScreenRig, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        const Case& c = GetParam();
        if (c.known)
            std::ofstream(data.Path() / "tikoRecipes.json")
                << R"({"ingreds":[],"recipes":[{"id":"mango","isUnlocked":true,"isNew":false}]})";
        Open(c.width, c.height, c.dpi);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(app->Scenes().LoadSceneNow("Game"));
        Step(2);
    }

    ZeliGameController& Gc() const { return *app->GetWorld().FindComponent<ZeliGameController>(); }
    ZeliGamePageFreezing& Page() const { return *app->GetWorld().FindComponent<ZeliGamePageFreezing>(true); }

    void Shoot(const std::string& what) {
        const auto file = ShotFile("freezing_" + std::string(GetParam().name) + "_" + what + ".png");
        ASSERT_TRUE(sdl->SaveScreenshot(file));
    }
    void Tap(Platform::Vec3 world) {
        const auto p = Gc().renderCamera->WorldToScreenPoint(world);
        app->QueuePointerDown(0, {p.x, p.y});
        app->QueuePointerUp(0, {p.x, p.y});
        Step(1);
    }
    bool Until(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit && !done(); ++i) Step(1);
        return done();
    }

    /// Names of the pictures under root (but not under skip) that are drawn now and reach past the
    /// screen's edges.
    std::vector<std::string> OffScreen(const Platform::Node& root,
                                       const Platform::Node* skip = nullptr) const {
        std::vector<std::string> out;
        const Platform::Camera& cam = *Gc().renderCamera;
        const Case& c = GetParam();
        const auto outside = [&](Platform::Vec3 lo, Platform::Vec3 hi) {
            const auto a = cam.WorldToScreenPoint(lo), b = cam.WorldToScreenPoint(hi);
            constexpr float kSlack = 1;  // rounding of the corners
            return std::min(a.x, b.x) < -kSlack || std::min(a.y, b.y) < -kSlack ||
                   std::max(a.x, b.x) > c.width + kSlack || std::max(a.y, b.y) > c.height + kSlack;
        };
        const std::function<void(const Platform::Node&)> walk = [&](const Platform::Node& n) {
            if (!n.ActiveInHierarchy() || &n == skip) return;
            if (auto* sr = n.GetComponent<Platform::SpriteRenderer>();
                sr && sr->sprite && sr->IsEnabled() && sr->color.a > 0) {
                const auto box = sr->WorldBounds();
                if (outside(box.Min(), box.Max())) out.push_back(n.Name());
            } else if (n.Rect() && n.GetComponent<Platform::Graphic>()) {
                const auto corners = n.Rect()->WorldCorners();
                if (outside(corners[0], corners[2])) out.push_back(n.Name());
            }
            for (const auto& child : n.Children()) walk(*child);
        };
        walk(root);
        return out;
    }
};

TEST_P(FreezingScreens, TheMachineFreezesAndTheVerdictShowsOnScreen) {
    const Case& c = GetParam();
    // The mixing page is played elsewhere; here the choice is made and the page turned directly.
    Gc().CurSelectedCreamIngred.Next(static_cast<int>(c.flavours.size()));
    for (const std::string& id : c.flavours)
        Gc().SelectCreamIngred(id, Platform::Resources::LoadSprite("ingreds_cream/" + id));
    Gc().NextPage();
    ASSERT_EQ(Gc().CurPage(), 1);
    Step(150);
    Shoot("1-ready");
    // The cream skipped the mixing here: what is left of its flavour drop waits by the bowl.
    EXPECT_EQ(OffScreen(Page().GetNode(), &Page().mixedCream->GetNode()), std::vector<std::string>{});

    auto& machine = *Page().iceMachine;
    Tap(machine.srSwitch->GetNode().Position());
    ASSERT_TRUE(machine.IsOn.Value());
    Step(120);
    Shoot("2-freezing");

    auto& pop = *Page().popInfo;
    ASSERT_TRUE(Until([&] { return pop.GetNode().ActiveSelf(); }));
    // The badge rests in the middle of the panel for a while on its way across.
    Platform::Node& badge = pop.status->GetNode();
    ASSERT_TRUE(Until([&] { return badge.ActiveSelf() && std::abs(badge.LocalPosition().x) < 0.5f; }));
    Step(30);
    Shoot("3-verdict");
    EXPECT_EQ(OffScreen(pop.GetNode()), std::vector<std::string>{});

    // Without a recipe the panel leaves by itself.
    if (!Gc().NewUnlockedRecipeStatus.Value().has_value()) {
        ASSERT_TRUE(Until([&] { return Gc().CurPage() == 2; }));
        Step(30);
        Shoot("4-verdict-later");
        return;
    }
    // A recipe: its name on the banner, the title, and OK under the panel.
    ASSERT_TRUE(Until([&] { return pop.btnOk->GetNode().ActiveSelf() && !pop.IsAnimating(); }));
    Shoot("4-verdict-later");
    EXPECT_EQ(OffScreen(pop.GetNode()), std::vector<std::string>{});
    EXPECT_TRUE(pop.txtTitle->GetNode().ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Verdicts, FreezingScreens,
                         ::testing::Values(Case{"new", 1136, 640, 0, {"mango"}, false},
                                           Case{"known", 1136, 640, 0, {"mango"}, true},
                                           Case{"none", 1136, 640, 0, {"mint", "coconut"}, false},
                                           Case{"phone", 2340, 1080, 420, {"chocolate", "strawberry"}, false},
                                           Case{"tablet", 2048, 1536, 264, {"mango"}, false}));

}  // namespace
#endif
