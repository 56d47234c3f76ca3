/*
 * Drives one main voice and a fixed set of one-shot voices on the current audio device, holding
 * the ids that the device hands back. An id means something only to the device that issued it, so
 * the stored generation is compared with Audio::Generation() before ids are used, and those of a
 * replaced device are dropped. Volume changes are pushed to voices already sounding, while
 * deactivation, destruction and the destructor all end in Stop().
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/App.h"

namespace Platform {
namespace {
// Reads 0 when there is no current app, so a later reading can be smaller than a start time;
// Time() clamps for that.
double Now() {
    App* app = App::Current();
    return app ? app->Time() : 0.0;
}
}  // namespace

AudioSource::~AudioSource() {
    // A source that never went live gets no Destroyed(); it must not leave a loop sounding.
    Stop();
}

void AudioSource::ForgetStaleVoices() {
    // The old ids are dropped without a Stop() call, since the new device may use the same numbers
    // for other voices.
    if (_generation == Audio::Generation()) return;
    _generation = Audio::Generation();
    _voice = 0;
    _playing.reset();
    for (auto& s : _oneShots) s = {};
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ForgetStaleVoices();
    IAudioDevice& device = Audio::Device();
    if (_voice) device.SetVolume(_voice, _volume);
    for (auto& s : _oneShots)
        if (s.voice) device.SetVolume(s.voice, _volume * s.scale);
}

void AudioSource::Play() {
    ForgetStaleVoices();
    IAudioDevice& device = Audio::Device();
    if (_voice) device.Stop(_voice);
    // Cleared before the early return below, so a call without a clip, or while inactive, still
    // ends the previous main clip.
    _voice = 0;
    _playing.reset();
    if (!clip || !IsActiveAndEnabled()) return;
    _voice = device.Play(*clip, _volume, loop);
    if (!_voice) return;
    // Time() works from these copies, because clip and loop are public and may change while this
    // voice sounds.
    _playing = clip;
    _playingLoops = loop;
    _startTime = Now();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    ForgetStaleVoices();
    IAudioDevice& device = Audio::Device();
    OneShot* slot = nullptr;
    for (auto& s : _oneShots) {
        // Finished one-shots are cleared only when the next one starts, which also releases the
        // clip they held.
        if (s.voice && !device.IsPlaying(s.voice)) s = {};
        if (!s.voice && !slot) slot = &s;
    }
    if (!slot) {
        // Every slot is busy here, and the lowest order belongs to the one-shot started first.
        slot = &*std::min_element(_oneShots.begin(), _oneShots.end(),
                                  [](const OneShot& a, const OneShot& b) { return a.order < b.order; });
        device.Stop(slot->voice);
        *slot = {};
    }
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    const int voice = device.Play(*oneShot, std::min(1.0f, _volume * scale), false);
    if (!voice) return;
    *slot = {voice, scale, ++_oneShotCounter, oneShot};
}

void AudioSource::Stop() {
    ForgetStaleVoices();
    IAudioDevice& device = Audio::Device();
    if (_voice) device.Stop(_voice);
    _voice = 0;
    _playing.reset();
    for (auto& s : _oneShots) {
        if (s.voice) device.Stop(s.voice);
        s = {};
    }
}

bool AudioSource::IsPlaying() const {
    return _voice && _generation == Audio::Generation() && Audio::Device().IsPlaying(_voice);
}

float AudioSource::Time() const {
    if (!IsPlaying() || !_playing) return 0;
    const float length = _playing->length;
    const auto elapsed = static_cast<float>(std::max(0.0, Now() - _startTime));
    if (length <= 0) return 0;
    // With 2.5 s elapsed on a 2 s clip, a loop reports 0.5 and a single play stays at 2.
    return _playingLoops ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

void AudioSource::Activated() {
    if (playOnStart) Play();
}

void AudioSource::Deactivated() {
    Stop();
}

void AudioSource::Destroyed() {
    Stop();
}

}  // namespace Platform
