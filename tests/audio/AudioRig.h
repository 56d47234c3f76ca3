#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ISettingsProvider.h"
#include "audio/TikoSceneSfxManager.h"
#include "audio/VAudioSystem.h"
#include "audio/VBgmManager.h"
#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "audio/VSound.h"
#include "core/ISystem.h"
#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "core/VObservable.h"
#include "platform/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/base/Log.h"
#include "support/SoundFiles.h"

namespace AudioTest {

using Velto::Audio::BgmsData;
using Velto::Audio::PlayOptions;
using Velto::Audio::VBgmManager;
using Velto::Audio::VSfxManager;

/// Exact in binary, so frame sums meet clip lengths, delays and fades exactly.
constexpr float kDt = 0.125f;
constexpr int kRate = 8000;

/// The sound switches as the settings system will offer them; that system lives outside the audio
/// library, so the tests bring their own.
class SoundSwitches : public Platform::Component,
                      public Velto::ISystem,
                      public Velto::Audio::ISettingsProvider {
  public:
    explicit SoundSwitches(bool sfxOn) : sfx(sfxOn) {}
    const Velto::VObservable<bool>& IsBgmOn() const override { return bgm; }
    const Velto::VObservable<bool>& IsSfxOn() const override { return sfx; }
    void InitSystem() override {}
    void StartSystem(Velto::VEngine&) override {}
    void UpdateSystem(float) override {}

    Velto::VObservable<bool> bgm{true};
    Velto::VObservable<bool> sfx;
};

/// Extra scene content: gets the world and the scene's starter, whose first controller is the scene
/// sound player on the root "SceneSfx".
using SceneContent = std::function<void(Platform::World&, Velto::SceneStarter&)>;

/// A headless app with the real engine and audio system, the scenes "Menu", "Game" and "Quiet" (each
/// with its own engine node and a scene sound player) and clips written to a scratch asset folder.
class AudioRig : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        WriteClip("audio/sfx/tap", 0.25f);
        WriteClip("audio/sfx/pop", 0.25f);
        WriteClip("audio/sfx/whirr", 4.0f);
        WriteClip("audio/sfx/voice/hello", 0.25f);
        WriteClip("audio/bgm/menu", 2.0f);
        WriteClip("audio/bgm/global", 2.0f);
        for (const char* track : {"game_1", "game_2", "game_3"})
            WriteClip(std::string("audio/bgm/") + track, 1.0f);
        auto device = std::make_unique<Platform::SimulatedAudioDevice>();
        _device = device.get();
        Platform::Audio::SetDevice(std::move(device));
        app = std::make_unique<Platform::App>(Platform::AppSettings{.assetDir = _folder.Path()});
    }

    void TearDown() override {
        app.reset();
        Platform::Audio::SetDevice(nullptr);
        Platform::Log::SetEcho(true);
    }

    void WriteClip(const std::string& path, float seconds) {
        TestSupport::WriteWav(_folder.Path() / (path + ".wav"), kRate, 1, 16,
                              static_cast<int>(seconds * kRate));
    }
    void RemoveClip(const std::string& path) { std::filesystem::remove(_folder.Path() / (path + ".wav")); }

    /// Loads the first scene at once, then runs one frame so that its controllers are initialised.
    void Boot(const std::string& first = "Menu") {
        for (std::string name : {"Menu", "Game", "Quiet"})
            app->Scenes().Register({name, [this, name](Platform::World& w) { BuildScene(w, name); }});
        app->Scenes().LoadSceneNow(first);
        Step();
    }

    /// Asks for the scene and runs the frame at whose end it is loaded.
    void Load(const std::string& scene) {
        app->Scenes().LoadScene(scene);
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app->Step(kDt);
    }

    VSfxManager& Sfx() { return *Velto::VCoreExt::GetSfxManager(*Velto::VEngine::Instance()); }
    VBgmManager& Bgm() { return *Velto::VCoreExt::GetBgmManager(*Velto::VEngine::Instance()); }
    Tiko::TikoSceneSfxManager& Player() {
        return *app->GetWorld().Find("SceneSfx")->GetComponent<Tiko::TikoSceneSfxManager>();
    }

    /// What the device plays now: voice id to clip name.
    std::map<int, std::string> Voices() const {
        std::map<int, std::string> out;
        for (auto& v : _device->Voices())
            if (v.id != 0) out[v.id] = v.clip;
        return out;
    }
    int Sounding(std::string_view clip) const {
        int n = 0;
        for (auto& [id, name] : Voices()) n += name == clip ? 1 : 0;
        return n;
    }
    /// Loudness of the first voice playing clip; -1 when none does.
    float VolumeOf(std::string_view clip) const {
        for (auto& v : _device->Voices())
            if (v.id != 0 && v.clip == clip) return v.volume;
        return -1;
    }
    /// Runs frames and lists the clips that started meanwhile, in the order they started.
    std::vector<std::string> StartsOver(int frames) {
        std::set<int> seen;
        for (auto& [id, name] : Voices()) seen.insert(id);
        std::vector<std::string> started;
        for (int i = 0; i < frames; ++i) {
            Step();
            for (auto& [id, name] : Voices())
                if (seen.insert(id).second) started.push_back(name);
        }
        return started;
    }
    /// Effect channels that are busy now.
    int BusyChannels() const {
        int n = 0;
        for (auto& c : app->GetWorld().Find("Engine/Audio/Sfx")->Children()) n += c->ActiveSelf() ? 1 : 0;
        return n;
    }

    // Configuration, read when the engine is created.
    std::vector<BgmsData> bgms;
    bool isPreLoad = false;
    /// With a value, a settings system reports sound effects on or off.
    std::optional<bool> settingsSfxOn;
    std::map<std::string, SceneContent> content;

    std::unique_ptr<Platform::App> app;

  private:
    static Platform::NodeTemplate SoundTemplate() {
        return {"Sound", [](Platform::Node& n) {
                    n.AddComponent<Platform::AudioSource>();
                    n.AddComponent<Velto::Audio::VSound>();
                }};
    }

    std::vector<Platform::NodeTemplate> SystemTemplates() {
        std::vector<Platform::NodeTemplate> templates;
        if (settingsSfxOn) {
            const bool on = *settingsSfxOn;
            templates.push_back({"Settings", [on](Platform::Node& n) { n.AddComponent<SoundSwitches>(on); }});
        }
        templates.push_back({"Audio", [this](Platform::Node& n) {
                                 n.AddComponent<Velto::Audio::VAudioSystem>();
                                 auto& sfx = n.CreateChild("Sfx").AddComponent<VSfxManager>();
                                 sfx.soundTemplate = SoundTemplate();
                                 sfx.isPreLoad = isPreLoad;
                                 auto& bgm = n.CreateChild("Bgm").AddComponent<VBgmManager>();
                                 bgm.soundTemplate = SoundTemplate();
                                 bgm.bgms = bgms;
                             }});
        return templates;
    }

    void BuildScene(Platform::World& w, const std::string& name) {
        w.CreateRoot("Engine").AddComponent<Velto::VEngine>().m_systemTemplates = SystemTemplates();
        auto& playerNode = w.CreateRoot("SceneSfx");
        auto& player = playerNode.AddComponent<Tiko::TikoSceneSfxManager>();
        player.audioSource = &playerNode.AddComponent<Platform::AudioSource>();
        player.resourcePath = "audio/sfx";
        auto& starter = w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>();
        starter.m_sceneControllerObjs.push_back(playerNode.Ref());
        if (auto it = content.find(name); it != content.end()) it->second(w, starter);
    }

    TestSupport::ScratchFolder _folder;
    Platform::SimulatedAudioDevice* _device = nullptr;
};

}  // namespace AudioTest
