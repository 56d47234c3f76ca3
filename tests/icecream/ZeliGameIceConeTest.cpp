/*
 * Checks how a cone stacks scoops, in a scene built on scratch pictures, once with one slot and
 * once with three. Flavours are requested through the controller, the app is stepped while the
 * scoop flies, and the slots are then read back as sprite names. The fixture loads the scene and
 * steps one frame before a test body runs, so the cone and controller can be looked up at once.
 */
#include "icecream/ZeliGameIceCone.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameIceCream.h"
#include "icecream/ZeliSystem.h"
#include "input/VParticlePool.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/PictureBytes.h"
#include "support/ScratchFolder.h"

namespace {

using Platform::Node;
using Tiko::IceCream::ZeliGameIceCone;

constexpr float kDt = 1.0f / 32;
// Four flavours are more than the larger cone holds, so both slot counts overflow: one slot lets
// three scoops go, three slots let one go.
const std::vector<std::string> kFlavours{"mango", "mint", "lemon", "cherry"};

/// A game scene with the real ice-cream controller and a cone of `slots` scoop slots; scoop pictures
/// are scratch files 3 units tall (128 pixels a unit).
class IceCone : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        for (const auto& id : kFlavours) {
            const auto file = assets.Path() / "scoops" / (id + ".png");
            std::filesystem::create_directories(file.parent_path());
            // At 128 pixels a unit, 384 pixels give the 3-unit height; half of that is the 1.5
            // spacing the position check expects.
            std::ofstream(file, std::ios::binary) << TestSupport::PngBytes(448, 384);
        }
        app = std::make_unique<Platform::App>(
            Platform::AppSettings{.dpi = 160, .dataDir = data.Path(), .assetDir = assets.Path()});
        // Captured by value below, so the scene builder does not depend on this local still being
        // alive when it runs.
        const int slots = GetParam();
        app->Scenes().Register(
            {"Game", [slots](Platform::World& w) {
                 auto& engine = w.CreateRoot("Engine").AddComponent<Velto::VEngine>();
                 engine.m_systemTemplates = {
                     {"Game", [](Node& n) { n.AddComponent<Tiko::IceCream::ZeliSystem>(); }}};
                 Node& camNode = w.CreateRoot("Camera");
                 camNode.SetPosition({0, 0, -10});
                 auto& cam = camNode.AddComponent<Platform::Camera>();
                 Node& particles = w.CreateRoot("Particles");
                 particles.AddComponent<Velto::TwoDee::VParticlePool>();
                 Node& food = w.CreateRoot("Food");
                 Node& coneNode = food.CreateChild("Cone");
                 auto& cone = coneNode.AddComponent<ZeliGameIceCone>();
                 cone.resourcePrefixCream = "scoops";
                 cone.startAddPos = &coneNode.CreateChild("Start");
                 cone.startAddPos->SetLocalPosition({0, 9, 0});
                 cone.removePos = &coneNode.CreateChild("Remove");
                 cone.removePos->SetLocalPosition({8, 0, 0});
                 // Every slot starts at the cone's own origin; the heights checked later have to
                 // come from the stacking.
                 for (int i = 0; i < slots; ++i) {
                     Node& slot = coneNode.CreateChild("Slot" + std::to_string(i));
                     auto& cream = slot.AddComponent<Tiko::IceCream::ZeliGameIceCream>();
                     cream.srCream = &slot.AddComponent<Platform::SpriteRenderer>();
                 }
                 Node& controller = w.CreateRoot("Controller");
                 auto& gc = controller.AddComponent<Tiko::IceCream::ZeliGameController>();
                 gc.renderCamera = &cam;
                 gc.rootObjects = {food.Ref()};
                 auto& starter = w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>();
                 starter.m_sceneControllerObjs = {particles.Ref(), controller.Ref()};
             }});
        app->Scenes().LoadSceneNow("Game");
        app->Step(kDt);
    }
    void TearDown() override {
        // The app goes first so that no scene object is left holding a sprite when the resources
        // are unloaded.
        app.reset();
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
    }

    ZeliGameIceCone& Cone() const { return *app->GetWorld().FindComponent<ZeliGameIceCone>(); }
    Tiko::IceCream::ZeliGameController& Gc() const {
        return *app->GetWorld().FindComponent<Tiko::IceCream::ZeliGameController>();
    }
    /// Asks for a flavour and waits until its scoop has landed, or gives up after two seconds.
    void Stack(const std::string& id) {
        Gc().SelectIceCream(id);
        // 64 frames of 1/32 s make the two seconds. Giving up is silent, so a caller that needs
        // the landing has to check IsStacking itself.
        for (int i = 0; i < 64 && Cone().IsStacking; ++i) app->Step(kDt);
    }
    std::vector<std::string> Scoops() const {
        std::vector<std::string> names;
        // A dash stands for a slot that is inactive or has no sprite, which keeps list positions
        // equal to slot positions and avoids reading a null sprite.
        for (auto* c : Cone().Creams())
            names.push_back(c->GetNode().ActiveSelf() && c->srCream->sprite ? c->srCream->sprite->name : "-");
        return names;
    }

    TestSupport::ScratchFolder assets;
    TestSupport::ScratchFolder data;
    std::unique_ptr<Platform::App> app;
};

TEST_P(IceCone, AFullConeLetsItsBottomScoopGoForEachNewFlavour) {
    const int slots = GetParam();
    for (const auto& id : kFlavours) {
        Stack(id);
        ASSERT_FALSE(Cone().IsStacking) << id;
    }
    EXPECT_EQ(Cone().StackedCreamCount(), slots);
    // The last `slots` flavours, oldest at the bottom.
    std::vector<std::string> expected;
    // With three slots i starts at 4 - 3 = 1 and gives mint, lemon, cherry; with one slot only
    // cherry is left. More slots than flavours would wrap the unsigned subtraction.
    for (std::size_t i = kFlavours.size() - static_cast<std::size_t>(slots); i < kFlavours.size(); ++i)
        expected.push_back("scoops/" + kFlavours[i]);
    EXPECT_EQ(Scoops(), expected);
    const auto& creams = Cone().Creams();
    for (std::size_t i = 0; i < creams.size(); ++i)
        EXPECT_NEAR(creams[i]->GetNode().Position().y, 1.5f * static_cast<float>(i), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Slots, IceCone, ::testing::Values(1, 3),
                         [](const auto& i) { return "Slots" + std::to_string(i.param); });

TEST_P(IceCone, AFlavourAskedForDuringAFlightIsDropped) {
    Gc().SelectIceCream("mango");
    // No frame is stepped between the two requests, so mango is still in flight when mint is asked
    // for.
    Gc().SelectIceCream("mint");
    for (int i = 0; i < 64 && Cone().IsStacking; ++i) app->Step(kDt);
    EXPECT_EQ(Cone().StackedCreamCount(), 1);
    // On a one-slot cone the count would be 1 even if mint had replaced mango, so the name is what
    // proves the drop.
    EXPECT_EQ(Scoops().front(), "scoops/mango");
}

}  // namespace
