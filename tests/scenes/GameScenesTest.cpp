/*
 * Runs the registered scenes inside an App over the baked assets: one test steps through each
 * scene and collects the assets that could not be found, the other checks that loading a scene
 * leaves the engine and its systems as they were.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/VEngine.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "scenes/GameScenes.h"
#include "support/ScratchFolder.h"

namespace {

class GameScenesTest : public ::testing::Test {
  protected:
    GameScenesTest() {
        const char* baked = std::getenv("ICECREAM_ASSETS");
        // getenv gives null when the variable is unset, and a std::string must not be built from
        // null.
        assets = baked ? baked : "";
    }
    std::string assets;
    TestSupport::ScratchFolder data;
};

}  // namespace

TEST_F(GameScenesTest, EverySceneFindsEveryAssetItAsksFor) {
    ASSERT_FALSE(assets.empty()) << "run through ctest, which points ICECREAM_ASSETS at the baked assets";
    Platform::App app({.dataDir = data.Path(), .assetDir = assets});
    Scenes::RegisterScenes(app.Scenes());
    ASSERT_GT(app.Scenes().SceneCount(), 0);
    Platform::Resources::ClearMissingAssets();
    for (int i = 0; i < app.Scenes().SceneCount(); ++i) {
        ASSERT_TRUE(app.Scenes().LoadScene(i));
        // 200 steps of 1/60 s play about 3.3 seconds, so assets asked for after loading are caught
        // too.
        for (int f = 0; f < 200; ++f) app.Step(1.0f / 60);
    }
    EXPECT_EQ(Platform::Resources::MissingAssets(), std::vector<std::string>{});
}

TEST_F(GameScenesTest, TheEngineStartsItsSystemsOnceAcrossSceneLoads) {
    Platform::App app({.dataDir = data.Path(), .assetDir = assets});
    Scenes::RegisterScenes(app.Scenes());
    app.Boot();
    auto* engine = Velto::VEngine::Instance();
    ASSERT_NE(engine, nullptr);
    const auto systems = engine->Systems();
    EXPECT_FALSE(systems.empty());
    app.Scenes().LoadScene(0);
    app.Step(1.0f / 60);
    app.Step(1.0f / 60);
    EXPECT_EQ(Velto::VEngine::Instance(), engine);
    EXPECT_EQ(engine->Systems(), systems);
}
