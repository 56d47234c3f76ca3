/*
 * Plays the ice-cream mixing scene without a display: tests queue finger events in world units,
 * step frames, and read the result from the cream, the controller, the particle pool and the
 * simulated audio device. SetUp writes the pictures and sounds, installs the device, loads the
 * scene and runs one frame, so a test starts with a scene already running. Build creates the
 * objects and wires their fields by hand, and its numbers have to agree with the constants and the
 * screen conversion the finger helpers use. Queued events do nothing until the next Step, which
 * some helpers call themselves.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/VAudioSystem.h"
#include "audio/VSfxManager.h"
#include "audio/VSound.h"
#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameScrollItemGroup.h"
#include "food/TikoFoodGameScrollSnap.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameCreamIngredMixable.h"
#include "icecream/ZeliGameCreamIngredScrollItem.h"
#include "icecream/ZeliSystem.h"
#include "input/VParticlePool.h"
#include "platform/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "support/PictureBytes.h"
#include "support/ScratchFolder.h"
#include "support/SoundFiles.h"

namespace CreamTest {

using Platform::Node;
using Platform::Vec2;
using Tiko::IceCream::ZeliGameController;
using Tiko::IceCream::ZeliGameCreamIngredMixable;
using Tiko::IceCream::ZeliGameCreamIngredScrollItem;

/// Exact in binary: two seconds of mixing are 64 frames.
constexpr float kDt = 1.0f / 32;
/// The flavours of the strip, left to right; "lemon" has no mixed pictures.
inline const std::vector<std::string> kFlavours{"mango", "mint", "lemon", "cherry"};
/// Where the cream sits, and its collider's size.
constexpr Vec2 kCreamPos{0, 1};
// Around kCreamPos this covers x from -3 to 3 and y from -1 to 3, so the waiting mixer at x = 6 is
// outside it.
constexpr Vec2 kCreamSize{6, 4};
/// Where the mixer waits between layers.
constexpr Vec2 kHidePos{6, 3};
// The strip's collider is 2 high, so it reaches from -4.5 to -2.5 and stays clear of the cream,
// whose lower edge is at -1. A tap therefore hits one or the other.
constexpr float kStripY = -3.5f;

/// A headless game scene with the cream in a bowl at kCreamPos and a one-page strip of flavours below
/// it, driven by the real ice-cream game controller. The render camera shows 10 world units of height
/// on the 1136 x 640 screen (64 pixels per unit, the origin at the centre). Pictures and sounds are
/// scratch files; the effects' clips last long enough to still be playing when a test counts them.
class CreamRig : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        for (const char* sfx : {"tap", "plop", "sparkle", "whirr"})
            TestSupport::WriteWav(assets.Path() / "audio/sfx" / (std::string(sfx) + ".wav"), 8000, 1, 16,
                                  8000 * 30);
        // Each flavour gets a thumbnail for the strip and a picture in cream_mix. All but lemon
        // also get two mixed pictures, so choosing lemon exercises the case where those are
        // absent.
        for (const std::string& id : kFlavours) {
            Write("ingreds_cream/" + id, 128, 128);
            Write("cream_mix/" + id, 128, 96);
            if (id == "lemon") continue;
            Write("cream_mix/" + id + "_mix_1", 448, 288);
            Write("cream_mix/" + id + "_mix_2", 448, 288);
        }
        auto device = std::make_unique<Platform::SimulatedAudioDevice>();
        _device = device.get();
        // Installed before the app is created, so the scene's audio systems find the simulated
        // device from the start.
        Platform::Audio::SetDevice(std::move(device));
        app = std::make_unique<Platform::App>(
            Platform::AppSettings{.dpi = 160, .dataDir = data.Path(), .assetDir = assets.Path()});
        app->Scenes().Register({"Game", [this](Platform::World& w) { Build(w); }});
        app->Scenes().LoadSceneNow("Game");
        Step();
    }

    void TearDown() override {
        // The app goes before the device and the resources, as its components may still refer to
        // both while they are destroyed.
        app.reset();
        Platform::Audio::SetDevice(nullptr);
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app->Step(kDt);
    }

    // --- fingers, in world units through the render camera, delivered with the next frame
    static Vec2 ScreenOf(Vec2 world) { return {568 + world.x * 64, 320 + world.y * 64}; }
    // These three only queue an event; a Step has to follow. The conversion puts the origin at the
    // middle of the screen, (568, 320), with 640 / 10 = 64 pixels to a unit, so the cream at (0,
    // 1) is at pixel (568, 384).
    void Down(Vec2 world, int id = 0) { app->QueuePointerDown(id, ScreenOf(world)); }
    void Move(Vec2 world, int id = 0) { app->QueuePointerMove(id, ScreenOf(world)); }
    void Up(Vec2 world, int id = 0) { app->QueuePointerUp(id, ScreenOf(world)); }
    void Tap(Vec2 world) {
        // Press and release are queued together, so both arrive in the single frame that follows.
        Down(world);
        Up(world);
        Step();
    }
    // Looks up where the item is now, so it still hits after the strip has moved. An unknown id
    // fails the test in Item and taps the first flavour instead.
    void TapFlavour(const std::string& id) { Tap(Item(id).GetNode().Position().XY()); }

    /// Presses on the cream and starts a drag (one frame), so the following frames mix.
    void GrabMixer(int id = 0, Vec2 at = kCreamPos) {
        // The press gets a frame of its own, so it has been handled before the finger moves. The
        // half unit is 32 pixels, the movement that makes it a drag. The helper takes two frames
        // in all, which matters to tests that count mixing time.
        Down(at, id);
        Step();
        Move(at + Vec2{0.5f, 0}, id);
        Step();
    }
    /// Frames in which the finger goes round the bowl, `movesPerFrame` moves each.
    void Stir(int frames, int id = 0, int movesPerFrame = 1) {
        for (int f = 0; f < frames; ++f) {
            for (int m = 0; m < movesPerFrame; ++m) {
                // The step counter is never reset, so a second call goes on round the bowl from
                // where the first stopped. At 0.7 radians a move, nine moves make about one round.
                // The path is an ellipse of 1 by 0.6 units, well inside the cream's collider. With
                // `movesPerFrame` at 0 the frames pass with the finger held still.
                const float a = static_cast<float>(_stirStep++) * 0.7f;
                Move(kCreamPos + Vec2{std::cos(a), 0.6f * std::sin(a)}, id);
            }
            Step();
        }
    }
    void Release(int id = 0) {
        // Lifts at the middle of the cream wherever the last move ended, so the release is over
        // the bowl.
        Up(kCreamPos, id);
        Step();
    }
    /// Mixing time of the current layer, read from its fade (the layer shows its progress as alpha).
    float MixedSeconds() const { return Layer(Cream().CurMixableIndex())->color.a * Cream().mixDuration; }

    ZeliGameController& Gc() const { return *app->GetWorld().FindComponent<ZeliGameController>(); }
    ZeliGameCreamIngredMixable& Cream() const {
        return *app->GetWorld().FindComponent<ZeliGameCreamIngredMixable>();
    }
    // Null when i is past the last layer: with two layers, index 2 gives null. MixedSeconds
    // dereferences the result, so it may be called only while the current index is 0 or 1. Only
    // the upper end is checked, so i must not be negative.
    Platform::SpriteRenderer* Layer(int i) const {
        return i < static_cast<int>(Cream().srMixables.size())
                   ? Cream().srMixables[static_cast<std::size_t>(i)]
                   : nullptr;
    }
    Platform::SpriteRenderer& Mixer() const { return *Cream().srMixer; }
    Platform::SpriteRenderer& Raw() const { return *Cream().srRaw; }
    ZeliGameCreamIngredScrollItem& Item(const std::string& id) const {
        for (auto* item : app->GetWorld().FindComponents<ZeliGameCreamIngredScrollItem>())
            if (item->id == id) return *item;
        // Records the failure without stopping the test. A reference has to be returned, so the
        // first item stands in, which needs a strip that isn't empty.
        ADD_FAILURE() << "no item " << id;
        return *app->GetWorld().FindComponents<ZeliGameCreamIngredScrollItem>().front();
    }
    Node& Mark() const { return Gc().srX->GetNode(); }
    std::vector<std::string> Chosen() const {
        std::vector<std::string> ids;
        // Keeps the controller's own order, so tests can compare the sequence as well as the set.
        for (const auto& m : Gc().SelectedCreamIngreds) ids.push_back(m.Id);
        return ids;
    }
    /// How many times the effect was started (every clip outlasts the test).
    int Played(const std::string& name) const {
        const auto voices = _device->Voices();
        // Voices with id 0 are left out, and the effect's name may be any part of the clip's name.
        return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& v) {
            return v.id != 0 && v.clip.find(name) != std::string::npos;
        }));
    }
    /// Copies of the effect that are out now.
    int Playing(const std::string& effect) const {
        // Copies are found by node name, which works because Build gives each template the same
        // name as its pool id. Copies that are switched off are waiting for reuse and don't count.
        Node* pool = app->GetWorld().Find("Particles");
        int n = 0;
        for (auto& child : pool->Children())
            if (child->Name() == effect && child->ActiveSelf()) ++n;
        return n;
    }

    TestSupport::ScratchFolder assets;
    TestSupport::ScratchFolder data;
    std::unique_ptr<Platform::App> app;

  private:
    // Takes a resource path without extension, the form LoadSprite is given in Build, and adds
    // ".png".
    void Write(const std::string& path, int w, int h) {
        const auto file = assets.Path() / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << TestSupport::PngBytes(w, h);
    }

    static Platform::NodeTemplate Effect(const std::string& name, bool loop) {
        // Captures `loop` by value, since the builder runs after this function has returned.
        return {name, [loop](Node& n) {
                    auto& ps = n.AddComponent<Platform::ParticleSystem>();
                    ps.loop = loop;
                    ps.duration = 0.2f;
                    ps.bursts = {{0, 3}};
                    // Equal limits give every particle the same life of 0.3 s, 9.6 frames, so
                    // nothing about the timing is random.
                    ps.startLifetimeMin = ps.startLifetimeMax = 0.3f;
                }};
    }

    static Platform::SpriteRenderer& AddSprite(Node& parent, const std::string& name, Vec2 pos,
                                               const std::string& sprite, bool active = true) {
        Node& node = parent.CreateChild(name);
        node.SetLocalPosition({pos.x, pos.y, 0});
        auto& sr = node.AddComponent<Platform::SpriteRenderer>();
        // An empty name leaves the renderer without a picture, as for the layers and the raw
        // ingredient, which start with nothing to show.
        if (!sprite.empty()) sr.sprite = Platform::Resources::LoadSprite(sprite);
        if (!active) node.SetActive(false);
        return sr;
    }

    void Build(Platform::World& w) {
        auto& engine = w.CreateRoot("Engine").AddComponent<Velto::VEngine>();
        engine.m_systemTemplates = {
            {"Audio",
             [](Node& n) {
                 n.AddComponent<Velto::Audio::VAudioSystem>();
                 n.CreateChild("Sfx").AddComponent<Velto::Audio::VSfxManager>().soundTemplate = {
                     "Sound", [](Node& s) {
                         s.AddComponent<Platform::AudioSource>();
                         s.AddComponent<Velto::Audio::VSound>();
                     }};
             }},
            {"Game", [](Node& n) { n.AddComponent<Tiko::IceCream::ZeliSystem>(); }},
            {"Recipes", [](Node& n) {
                 auto& recipes = n.AddComponent<Tiko::Food::TikoFoodRecipeSystem>();
                 for (const std::string& id : kFlavours) {
                     std::string name = id;
                     // Turns "mango" into "Mango" by shifting the first letter; this holds only
                     // for ids that begin with a lowercase ASCII letter.
                     name[0] = static_cast<char>(name[0] - 'a' + 'A');
                     recipes.ingreds.push_back({id, name, 0});
                 }
             }}};

        Node& camNode = w.CreateRoot("Camera");
        camNode.SetPosition({0, 0, -10});
        auto& cam = camNode.AddComponent<Platform::Camera>();
        // Half the visible height. ScreenOf has the resulting 64 pixels per unit written in, so
        // changing this or the screen size means changing it too.
        cam.orthographicSize = 5;

        Node& particles = w.CreateRoot("Particles");
        auto& pool = particles.AddComponent<Velto::TwoDee::VParticlePool>();
        // The ids have to equal the names given to the cream's particle fields below. Only
        // "mixing" loops; the other two are single bursts.
        pool.templates = {{.particleTemplate = Effect("raw", false), .id = "raw", .initCount = 2},
                          {.particleTemplate = Effect("done", false), .id = "done", .initCount = 2},
                          {.particleTemplate = Effect("mixing", true), .id = "mixing", .initCount = 2}};

        Node& food = w.CreateRoot("Food");
        Node& creamNode = food.CreateChild("Cream");
        creamNode.SetLocalPosition({kCreamPos.x, kCreamPos.y, 0});
        creamNode.AddComponent<Platform::BoxCollider2D>().size = kCreamSize;
        auto& cream = creamNode.AddComponent<ZeliGameCreamIngredMixable>();
        // The folder SetUp fills with the mixed pictures.
        cream.resourcePrefix = "cream_mix";
        cream.srRaw = &AddSprite(creamNode, "Raw", {0, 0.5f}, "", false);
        cream.srMixables = {&AddSprite(creamNode, "Layer1", {0, 0}, "", false),
                            &AddSprite(creamNode, "Layer2", {0, 0}, "", false)};
        Node& hide = food.CreateChild("HideMixer");
        hide.SetLocalPosition({kHidePos.x, kHidePos.y, 0});
        cream.hideMixerPos = &hide;
        // A child of the food node and not of the cream, like the hiding place, so both have local
        // positions in the same space and the mixer starts exactly where it waits.
        auto& mixer = AddSprite(food, "Mixer", kHidePos, "");
        cream.srMixer = &mixer;
        // Hangs one unit below the mixer's centre and moves along with it, so the mixing effect
        // has a spot that follows the mixer.
        Node& tip = mixer.GetNode().CreateChild("Tip");
        tip.SetLocalPosition({0, -1, 0});
        cream.particleMixerPos = &tip;
        cream.particleRawAdded = "raw";
        cream.particleDone = "done";
        cream.particleMixing = "mixing";
        cream.sfxRawAdded = "plop";
        cream.sfxDone = "sparkle";
        cream.sfxMixing = "whirr";

        Node& stripNode = food.CreateChild("Strip");
        stripNode.SetLocalPosition({0, kStripY, 0});
        stripNode.AddComponent<Platform::BoxCollider2D>().size = {10, 2};
        auto& strip = stripNode.AddComponent<Tiko::Food::TikoFoodGameScrollSnap>();
        auto& tray = stripNode.AddComponent<Platform::SpriteRenderer>();
        tray.sprite = Platform::Resources::LoadSprite("ingreds_cream/mango");  // any picture
        strip.boundRenderer = &tray;
        Node& page = stripNode.CreateChild("Page");
        auto& group = page.AddComponent<Tiko::Food::TikoFoodGameScrollItemGroup>();
        group.spacing = 0.5f;
        for (const std::string& id : kFlavours) {
            // Every thumbnail starts at the page's origin; placing them side by side is left to
            // the item group and its spacing.
            auto& thumb = AddSprite(page, id, {0, 0}, "ingreds_cream/" + id);
            auto& item = thumb.GetNode().AddComponent<ZeliGameCreamIngredScrollItem>();
            item.id = id;
            item.boundRenderer = &thumb;
            item.srThumb = &thumb;
        }

        auto& mark = AddSprite(food, "UsedMark", {0, 0}, "", false);

        Node& controllerNode = w.CreateRoot("Controller");
        auto& gc = controllerNode.AddComponent<ZeliGameController>();
        gc.renderCamera = &cam;
        gc.rootObjects = {food.Ref()};
        gc.srX = &mark;

        auto& starter = w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>();
        // The pool is listed ahead of the controller, whose cream takes its effects from it.
        starter.m_sceneControllerObjs = {particles.Ref(), controllerNode.Ref()};
    }

    Platform::SimulatedAudioDevice* _device = nullptr;
    // Shared by all calls of Stir in one test; each test has a new fixture and starts at 0 again.
    int _stirStep = 0;
};

}  // namespace CreamTest
