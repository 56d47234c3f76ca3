/*
 * Runs one playback channel whose busy flag is the active state of its node. PlaySound activates
 * the node and either sounds the clip at once or stores a delay and a loop count. UpdateSound
 * works these off frame by frame and, when nothing is left to play, runs the stop callback and
 * resets the channel. InitSound comes first, since it finds the audio source.
 */
#include "audio/VSound.h"

#include <cmath>
#include <utility>

#include "platform/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Node.h"

namespace Velto::Audio {
namespace {

// AudioName returns a reference, so the empty name has to be an object that outlives the call.
const std::string kNoClip;

int ActiveSceneHandle() {
    Platform::App* app = Platform::App::Current();
    return app ? app->Scenes().ActiveScene().handle : 0;
}

}  // namespace

void VSound::InitSound() {
    _audioSource = GetComponent<Platform::AudioSource>();
    GetNode().SetActive(false);
}

void VSound::PlaySound(const std::shared_ptr<const Platform::AudioClip>& clip,
                       std::optional<PlayOptions> options, std::function<void()> onStopCallback) {
    ++_starts;
    GetNode().SetActive(true);
    if (_audioSource) _audioSource->clip = clip;
    if (!options) {
        // A plain start leaves nothing of an earlier delayed or repeating one behind.
        _loopCount = 0;
        _delayTimer.reset();
        PlaySound();
    } else {
        _loopCount = options->loopCount;
        // UpdateSound could never see a NaN or endless delay as passed, and the channel would stay
        // busy until stopped.
        const float delay = std::isfinite(options->startDelay) ? options->startDelay : 0.0f;
        _delayTimer.emplace(delay);
    }
    _onStopCallback = std::move(onStopCallback);
    _callbackScene = ActiveSceneHandle();
}

void VSound::PlaySound() {
    if (!_audioSource) return;
    _audioSource->SetVolume(_maxVolume);
    _audioSource->Play();
}

void VSound::UpdateSound(float dt) {
    if (_delayTimer) {
        _delayTimer->UpdateTimer(dt);
        if (!(_delayTimer->GetCurrentTime() > _delayTimer->Data().Max)) return;
        _delayTimer.reset();
    }
    if (_audioSource && _audioSource->IsPlaying()) return;
    // A count of 2 goes to 1 and then 0, with one start at each step. The first start comes from
    // here too, as a start with options only sets the delay.
    if (_loopCount > 0) {
        --_loopCount;
        PlaySound();
        return;
    }
    if (_loopCount < 0) {
        PlaySound();
        return;
    }
    const unsigned starts = _starts;
    if (_onStopCallback) {
        // Moved out first: the callback may stop every channel, which clears the stored one under it.
        auto callback = std::exchange(_onStopCallback, nullptr);
        callback();
    }
    // The callback may have reset this channel already, or reset and started it again.
    if (_starts == starts && IsPlaying()) ResetSound();
}

void VSound::ResetSound() {
    if (_audioSource) {
        // Only the source goes to 0; _maxVolume keeps the loudness for the next start.
        _audioSource->SetVolume(0);
        _audioSource->clip.reset();
        _audioSource->Stop();
    }
    _onStopCallback = nullptr;
    _loopCount = 0;
    _delayTimer.reset();
    GetNode().SetActive(false);
    // Raised last, so listeners find the channel already idle and cleared.
    OnDeactivated();
}

bool VSound::IsPlaying() const {
    return GetNode().ActiveSelf();
}

float VSound::Volume() const {
    return _audioSource ? _audioSource->Volume() : 0.0f;
}

void VSound::SetVolume(float volume) {
    _maxVolume = volume;
    if (_audioSource) _audioSource->SetVolume(volume);
}

const std::string& VSound::AudioName() const {
    return _audioSource && _audioSource->clip ? _audioSource->clip->name : kNoClip;
}

void VSound::ForgetStopCallbackOfOtherScene(int sceneHandle) {
    if (_callbackScene != sceneHandle) _onStopCallback = nullptr;
}

}  // namespace Velto::Audio
