#include "audio/TikoSceneSfxManager.h"

#include <utility>

#include "audio/ISettingsProvider.h"
#include "core/Assert.h"
#include "core/Configured.h"
#include "core/ISceneStarter.h"
#include "core/VEngine.h"
#include "platform/audio/AudioSource.h"

namespace Tiko {

void TikoSceneSfxManager::InitSceneController(Velto::ISceneStarter& sceneStarter) {
    Velto::Assert::Present(audioSource, "audioSource cant be null");
    // No settings system may be configured: then nothing has switched sound off. Not finding one is
    // expected, so it is not reported.
    const Velto::VEngine* engine = sceneStarter.Engine();
    const auto* settings = engine ? engine->GetSystem<Velto::Audio::ISettingsProvider>(false) : nullptr;
    _initVolume = !settings || settings->IsSfxOn().Value() ? 1.0f : 0.0f;
}

void TikoSceneSfxManager::UpdateSceneController(float dt) {
    if (_fader) _fader->Run(dt);
}

bool TikoSceneSfxManager::Play(std::string_view name) {
    auto clip = Velto::Audio::GetCachedClip(_audioClips, resourcePath, name);
    if (!clip || !audioSource) return false;
    audioSource->PlayOneShot(clip);
    return true;
}

void TikoSceneSfxManager::Stop() {
    if (VELTO_CONFIGURED(audioSource)) audioSource->Stop();
}

float TikoSceneSfxManager::Volume() const {
    return audioSource ? audioSource->Volume() : 0.0f;
}

void TikoSceneSfxManager::SetVolume(float volume) {
    if (VELTO_CONFIGURED(audioSource)) audioSource->SetVolume(volume);
}

void TikoSceneSfxManager::ResetVolume() {
    SetVolume(_initVolume);
}

void TikoSceneSfxManager::FadeOut(float duration, std::function<void()> onDone) {
    using namespace Velto::Tween;
    _fader.emplace(Timing(duration, 0.0f, Easing::Linear), _initVolume, 0.0f);
    _fader->OnLerp += [this](float volume) { SetVolume(volume); };
    _fader->OnDone += [this, onDone = std::move(onDone)]() mutable {
        // The fader is dropped from its own callback; keep what is still needed first.
        auto done = std::move(onDone);
        _fader.reset();
        Stop();
        if (done) done();
    };
    _fader->Start();
}

}  // namespace Tiko
