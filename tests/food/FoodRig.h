#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/VAudioSystem.h"
#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "audio/VSound.h"
#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "food/IGameElement.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodGamePageBase.h"
#include "food/TikoFoodSystem.h"
#include "input/VParticlePool.h"
#include "platform/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "shell/TikoSceneLoader.h"
#include "support/PictureBytes.h"
#include "support/ScratchFolder.h"
#include "support/SoundFiles.h"
#include "ui/TikoHudTutorFinger.h"

namespace FoodTest {

using Log = std::vector<std::string>;
using Tiko::Food::IGameElement;
using Tiko::Food::TikoFoodGameController;
using Tiko::Food::TikoFoodGamePageBase;

/// Exact in binary, so the finger's one-second delays and moves end on frame boundaries.
constexpr float kDt = 1.0f / 32;

/// A food object that writes down its two initialisation passes and counts its updates.
class Probe : public Platform::Component, public IGameElement {
  public:
    Probe(Log& log, std::string tag) : _log(log), _tag(std::move(tag)) {}

    void PreInitGameElement(TikoFoodGameController& gc) override {
        _log.push_back("pre:" + _tag);
        if (onPreInit) onPreInit(gc);
    }
    void InitGameElement(TikoFoodGameController&) override { _log.push_back("init:" + _tag); }
    void UpdateGameElement(float) override {
        ++updates;
        if (onUpdate) onUpdate();
    }

    int updates = 0;
    std::function<void(TikoFoodGameController&)> onPreInit;
    std::function<void()> onUpdate;

  private:
    Log& _log;
    std::string _tag;
};

/// A page that writes down its passes and counts its updates.
class ProbePage : public TikoFoodGamePageBase {
  public:
    explicit ProbePage(Log& log) : _log(log) {}

    void PreInitGameElement(TikoFoodGameController& gc) override {
        TikoFoodGamePageBase::PreInitGameElement(gc);
        _log.push_back("pre:" + id);
    }
    void InitGameElement(TikoFoodGameController& gc) override {
        TikoFoodGamePageBase::InitGameElement(gc);
        _log.push_back("init:" + id);
    }
    void UpdateGameElement(float dt) override {
        TikoFoodGamePageBase::UpdateGameElement(dt);
        ++updates;
    }

    int updates = 0;

  private:
    Log& _log;
};

/// The game's own controller, as a game derives it: it may start on a later page.
class GameController : public TikoFoodGameController {
  public:
    void InitSceneController(Velto::ISceneStarter& starter) override {
        _curPage = startPage;
        TikoFoodGameController::InitSceneController(starter);
    }
    int startPage = 0;
};

/// A headless app with the engine (food system, scene loader, audio) and the scenes "Game" and
/// "Menu". "Game" holds the pages mixing, help (ignored), freezing and decorate under the root
/// "Pages" (a spoon under the mixing page), and a cone under the inactive root "Props".
class FoodRig : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        TestSupport::WriteWav(_folder.Path() / "audio/sfx/tap.wav", 8000, 1, 16, 2000);
        std::filesystem::create_directories(_folder.Path() / "bg");
        for (const char* food : {"plain", "vanilla"})
            std::ofstream(_folder.Path() / "bg" / (std::string(food) + ".png"), std::ios::binary)
                << TestSupport::PngBytes(64, 32);
        Platform::Audio::SetDevice(std::make_unique<Platform::SimulatedAudioDevice>());
        app = std::make_unique<Platform::App>(Platform::AppSettings{.assetDir = _folder.Path()});
        app->Scenes().Register({"Game", [this](Platform::World& w) { BuildGame(w); }});
        app->Scenes().Register({"Menu", [this](Platform::World& w) { BuildEngine(w); }});
    }

    void TearDown() override {
        app.reset();
        Platform::Audio::SetDevice(nullptr);
        Platform::Log::SetEcho(true);
    }

    /// Loads the first scene and runs the frame in which its controllers start.
    void Boot(const std::string& scene = "Game") {
        app->Scenes().LoadSceneNow(scene);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app->Step(kDt);
    }
    /// Frames until the active scene is `scene` and the loader's cover is gone; false when it never is.
    bool StepUntilShown(const std::string& scene, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (SceneName() == scene && !Loader().GetNode().ActiveInHierarchy()) return true;
            Step();
        }
        return false;
    }

    std::string SceneName() const { return app->Scenes().ActiveScene().name; }
    Velto::VEngine& Engine() const { return *Velto::VEngine::Instance(); }
    Tiko::Food::TikoFoodSystem& System() const { return *Engine().GetSystem<Tiko::Food::TikoFoodSystem>(); }
    Tiko::TikoSceneLoader& Loader() const { return *Engine().GetSystem<Tiko::TikoSceneLoader>(); }
    Velto::Audio::VSfxManager& Sfx() const { return *Velto::VCoreExt::GetSfxManager(Engine()); }

    Platform::Node& NodeAt(std::string_view path) const { return *app->GetWorld().Find(path); }
    GameController& Controller() const { return *NodeAt("Controller").GetComponent<GameController>(); }
    ProbePage& Page(std::string_view path) const { return *NodeAt(path).GetComponent<ProbePage>(); }
    Probe& ProbeAt(std::string_view path) const { return *NodeAt(path).GetComponent<Probe>(); }
    Tiko::TikoHudTutorFinger& Finger() const {
        return *NodeAt("Finger").GetComponent<Tiko::TikoHudTutorFinger>();
    }

    /// The ids of the pages whose nodes are active, in hierarchy order.
    std::vector<std::string> ShownPages() const {
        std::vector<std::string> out;
        for (auto* page : NodeAt("Pages").GetComponentsInChildren<ProbePage>(true))
            if (page->GetNode().ActiveSelf()) out.push_back(page->id);
        return out;
    }

    /// A short sound the scene's sound player finds under name.
    void AddSound(const std::string& name) {
        TestSupport::WriteWav(_folder.Path() / "audio/sfx" / (name + ".wav"), 8000, 1, 16, 2000);
    }

    /// A small picture the resource loader finds under path (without extension).
    void AddPicture(const std::string& path) { AddPicture(path, 64, 32); }
    /// A picture of that many pixels (the loader's default is 128 pixels per world unit).
    void AddPicture(const std::string& path, std::uint32_t width, std::uint32_t height) {
        const std::filesystem::path file = _folder.Path() / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << TestSupport::PngBytes(width, height);
    }
    /// A JSON asset the resource loader finds under path (without extension).
    void AddJson(const std::string& path, const std::string& text) {
        const std::filesystem::path file = _folder.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Configuration of the next "Game" scene.
    int startPage = 0;
    /// The effects of the scene's particle pool.
    std::vector<Velto::TwoDee::TemplateConfig> particleTemplates;
    std::function<void(Platform::World&)> extraContent;

    Log log;
    std::unique_ptr<Platform::App> app;

  private:
    static Platform::NodeTemplate SoundTemplate() {
        return {"Sound", [](Platform::Node& n) {
                    n.AddComponent<Platform::AudioSource>();
                    n.AddComponent<Velto::Audio::VSound>();
                }};
    }

    void BuildEngine(Platform::World& w) {
        auto& engine = w.CreateRoot("Engine").AddComponent<Velto::VEngine>();
        engine.m_systemTemplates = {
            {"Food", [](Platform::Node& n) { n.AddComponent<Tiko::Food::TikoFoodSystem>(); }},
            {"Loader",
             [](Platform::Node& n) {
                 n.AddComponent<Platform::Canvas>().sortingOrder = 1000;
                 auto& group = n.AddComponent<Platform::CanvasGroup>();
                 n.AddComponent<Tiko::TikoSceneLoader>().canvasGroup = &group;
                 auto& cover = n.CreateChild("Cover");
                 cover.AddComponent<Platform::UIRect>().Stretch();
                 cover.AddComponent<Platform::Image>();
             }},
            {"Audio", [](Platform::Node& n) {
                 n.AddComponent<Velto::Audio::VAudioSystem>();
                 n.CreateChild("Sfx").AddComponent<Velto::Audio::VSfxManager>().soundTemplate =
                     SoundTemplate();
             }}};
    }

    void BuildGame(Platform::World& w) {
        BuildEngine(w);
        auto& particles = w.CreateRoot("Particles");
        particles.AddComponent<Velto::TwoDee::VParticlePool>().templates = particleTemplates;
        auto& finger = w.CreateRoot("Finger");
        finger.AddComponent<Platform::SpriteRenderer>();
        auto& fingerComp = finger.AddComponent<Tiko::TikoHudTutorFinger>();

        auto& pages = w.CreateRoot("Pages");
        auto addPage = [&](const std::string& id, bool ignored) -> Platform::Node& {
            auto& node = pages.CreateChild(id);
            auto& page = node.AddComponent<ProbePage>(log);
            page.id = id;
            page.isIgnored = ignored;
            return node;
        };
        addPage("mixing", false).CreateChild("Spoon").AddComponent<Probe>(log, "spoon");
        addPage("help", true);
        addPage("freezing", false);
        addPage("decorate", false);

        auto& props = w.CreateRoot("Props");
        props.CreateChild("Cone").AddComponent<Probe>(log, "cone");
        props.SetActive(false);

        auto& controllerNode = w.CreateRoot("Controller");
        auto& controller = controllerNode.AddComponent<GameController>();
        controller.startPage = startPage;
        controller.tutorFinger = &fingerComp;
        controller.rootObjects = {pages.Ref(), props.Ref()};
        controller.OnStartGame += [this] { log.push_back("start"); };
        controller.OnChangePage += [this](const std::string& id) { log.push_back("page:" + id); };
        if (extraContent) extraContent(w);

        auto& starter = w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>();
        starter.m_sceneControllerObjs = {particles.Ref(), controllerNode.Ref()};
    }

    TestSupport::ScratchFolder _folder;
};

/// A headless sprite of w x h world units (64 pixels per unit).
inline std::shared_ptr<Platform::Sprite> SpriteOfUnits(float w, float h) {
    auto s = std::make_shared<Platform::Sprite>();
    s->pixelsPerUnit = 64;
    s->width = static_cast<int>(w * 64);
    s->height = static_cast<int>(h * 64);
    return s;
}

inline ::testing::AssertionResult Near(float actual, float expected, float tolerance = 1e-4f) {
    if (std::abs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

/// The "Game" scene with something to touch: the controller's render camera shows 10 world units of
/// height around the origin on the 1136 x 640 screen (64 pixels per unit, the origin at the centre; a
/// press becomes a drag after 10 pixels), and an overlay canvas "Hud" in screen pixels. The objects
/// under test go under the root "Food", which the controller drives; `food` builds them.
class FoodScene : public FoodRig {
  protected:
    void SetUp() override {
        FoodRig::SetUp();
        extraContent = [this](Platform::World& w) {
            Platform::Node& cam = w.CreateRoot("Camera");
            cam.SetPosition({0, 0, -10});
            auto& camera = cam.AddComponent<Platform::Camera>();
            camera.orthographicSize = 5;
            w.CreateRoot("Hud").AddComponent<Platform::Canvas>();
            Platform::Node& root = w.CreateRoot("Food");
            if (food) food(root, *w.Find("Hud"));
            auto& controller = *w.Find("Controller")->GetComponent<GameController>();
            controller.renderCamera = &camera;
            controller.rootObjects.push_back(root.Ref());
            controller.rootObjects.push_back(w.Find("Hud")->Ref());
        };
    }

    /// Screen pixels of a world point, as the scene's camera maps it.
    Platform::Vec2 CameraScreenOf(Platform::Vec2 world) const {
        const Platform::Vec3 s =
            NodeAt("Camera").GetComponent<Platform::Camera>()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    /// Screen pixels of a world point seen through the render camera.
    static Platform::Vec2 ScreenOf(Platform::Vec2 world) { return {568 + world.x * 64, 320 + world.y * 64}; }
    void Down(Platform::Vec2 world, int id = 0) { app->Events().PointerDown(id, ScreenOf(world)); }
    void Move(Platform::Vec2 world, int id = 0) { app->Events().PointerMove(id, ScreenOf(world)); }
    void Up(Platform::Vec2 world, int id = 0) { app->Events().PointerUp(id, ScreenOf(world)); }
    void Tap(Platform::Vec2 world, int id = 0) {
        Down(world, id);
        Up(world, id);
    }
    /// A finger drag whose measured length is exactly delta: the drag begins a quarter unit along delta
    /// from the press (past the threshold) and is measured from there.
    void Swipe(Platform::Vec2 from, Platform::Vec2 delta, int id = 0) {
        const float length = delta.Length();
        const Platform::Vec2 begin = length > 0 ? from + delta * (0.25f / length) : from;
        Down(from, id);
        Move(begin, id);
        Move(begin + delta, id);
        Up(begin + delta, id);
    }
    /// A press and release at a screen point, for the HUD.
    void TapScreen(Platform::Vec2 screen, int id = 0) {
        app->Events().PointerDown(id, screen);
        app->Events().PointerUp(id, screen);
    }

    /// Builds the objects under "Food" (and, for UI, under the canvas "Hud") when the scene is built.
    std::function<void(Platform::Node& food, Platform::Node& hud)> food;
};

}  // namespace FoodTest
