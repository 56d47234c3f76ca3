/*
 * Checks when a text label in the game scene picks up its translation and what it shows if the
 * translation is missing. The fixture writes small English and French text files, builds a scene
 * with three labels and steps one frame, after which the labels should hold their English texts.
 * The test then switches language and loads the scene again, comparing the labels before and
 * after, so its steps depend on one another.
 */
#include "icecream/ZeliGameLocaleTM.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliSystem.h"
#include "locale/VLocaleSystem.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "support/ScratchFolder.h"

namespace {

using Platform::Node;
using Tiko::IceCream::ZeliGameLocaleTM;

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// A headless game scene with the real controller, English and French texts, and three labels: one
/// key both languages have, one only English has and one no language has.
class GameLocaleTM : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        WriteFile(assets.Path() / "locale/en.json", R"({"lang":"en","texts":[
            {"key":"tap_to_eat","value":"Tap to eat!"},{"key":"only_en","value":"Hello"}]})");
        WriteFile(assets.Path() / "locale/fr.json", R"({"lang":"fr","texts":[
            {"key":"tap_to_eat","value":"Touche pour manger !"}]})");
        app = std::make_unique<Platform::App>(Platform::AppSettings{
            .screenWidth = 1136, .screenHeight = 640, .dataDir = data.Path(), .assetDir = assets.Path()});
        // The builder is kept by the app and runs again on the second LoadSceneNow, so it must be
        // able to build the whole scene from nothing each time.
        app->Scenes().Register({"Game", [this](Platform::World& w) { Build(w); }});
        app->Scenes().LoadSceneNow("Game");
        app->Step(1.0f / 60);
    }
    void TearDown() override {
        // The app is destroyed before the resources are unloaded, so nothing in the scene outlives
        // what it loaded.
        app.reset();
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
    }

    std::string Label(const std::string& name) const {
        for (ZeliGameLocaleTM* label : app->GetWorld().FindComponents<ZeliGameLocaleTM>())
            if (label->GetNode().Name() == name) return label->txt->text;
        // The failure is recorded here because the empty string returned next is also the expected
        // text of the Nowhere label, so a missing label could otherwise pass.
        ADD_FAILURE() << "no label " << name;
        return "";
    }
    Velto::VLocaleSystem& Locale() const {
        return *Velto::VEngine::Instance()->GetSystem<Velto::VLocaleSystem>();
    }

    TestSupport::ScratchFolder assets;
    TestSupport::ScratchFolder data;
    std::unique_ptr<Platform::App> app;

  private:
    static void AddLabel(Node& hud, const std::string& name, const std::string& key) {
        Node& node = hud.CreateChild(name);
        node.AddComponent<Platform::UIRect>().sizeDelta = {400, 60};
        auto& text = node.AddComponent<Platform::Text>();
        // A placeholder that no language contains: if the label never wrote its text, this would
        // remain and even the empty-text check would fail.
        text.text = "built with this";
        auto& label = node.AddComponent<ZeliGameLocaleTM>();
        label.id = key;
        label.txt = &text;
    }

    void Build(Platform::World& w) {
        auto& engine = w.CreateRoot("Engine").AddComponent<Velto::VEngine>();
        engine.m_systemTemplates = {{"Locale", [](Node& n) { n.AddComponent<Velto::VLocaleSystem>(); }},
                                    {"Game", [](Node& n) { n.AddComponent<Tiko::IceCream::ZeliSystem>(); }}};
        Node& hud = w.CreateRoot("Hud");
        hud.AddComponent<Platform::Canvas>();
        AddLabel(hud, "Both", "tap_to_eat");
        AddLabel(hud, "OnlyEnglish", "only_en");
        AddLabel(hud, "Nowhere", "no_such_key");
        Node& controllerNode = w.CreateRoot("Controller");
        controllerNode.AddComponent<Tiko::IceCream::ZeliGameController>().rootObjects = {hud.Ref()};
        w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>().m_sceneControllerObjs = {
            controllerNode.Ref()};
    }
};

TEST_F(GameLocaleTM, SetsItsTextOnceWhenTheGameStartsAndAgainOnlyWithTheNextScene) {
    EXPECT_EQ(Label("Both"), "Tap to eat!");
    EXPECT_EQ(Label("OnlyEnglish"), "Hello");
    EXPECT_EQ(Label("Nowhere"), "") << "a key no language has leaves the label empty";

    // Only the published language changes here; the scene and its labels stay as they are.
    Locale().SelectedLang.Next("fr");
    app->Step(1.0f / 60);
    EXPECT_EQ(Label("Both"), "Tap to eat!") << "a language change does not reach a started game";

    // The new scene has fresh labels, while the language chosen above is expected to survive the
    // load.
    app->Scenes().LoadSceneNow("Game");
    app->Step(1.0f / 60);
    EXPECT_EQ(Label("Both"), "Touche pour manger !");
    // The French file has only tap_to_eat, so this label exercises the fallback to English.
    EXPECT_EQ(Label("OnlyEnglish"), "Hello") << "a key French lacks shows the English text";
    EXPECT_EQ(Label("Nowhere"), "");
}

}  // namespace
