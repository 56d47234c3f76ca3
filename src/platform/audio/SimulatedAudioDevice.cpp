/*
 * Simulates playback with a fixed array of voice slots and no sound. Play() fills a free slot and
 * Advance() adds the frame time to each busy one. A voice that doesn't loop frees its slot on
 * reaching its length, so IsPlaying() needs only to find the id.
 */
#include "platform/audio/SimulatedAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Platform {

SimulatedAudioDevice::Voice* SimulatedAudioDevice::Find(int voice) {
    // Free slots carry id 0, so a lookup of 0 would otherwise match one of them.
    if (voice <= 0) return nullptr;
    for (auto& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}

const SimulatedAudioDevice::Voice* SimulatedAudioDevice::Find(int voice) const {
    return const_cast<SimulatedAudioDevice*>(this)->Find(voice);
}

int SimulatedAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.id == 0; });
    if (free == _voices.end()) return 0;
    free->id = _nextId;
    // Ids only grow, so a stale id held by a source never names a newer voice.
    _nextId = _nextId == 0x7fffffff ? 1 : _nextId + 1;
    free->clip.assign(clip.name);  // reuses the slot's buffer once it has held a name this long
    // A length that isn't finite or is negative becomes 0, so a voice that doesn't loop ends on
    // the next advance.
    free->length = std::isfinite(clip.length) ? std::max(0.0f, clip.length) : 0.0f;
    free->elapsed = 0;
    free->volume = std::clamp(volume, 0.0f, 1.0f);
    free->loop = loop;
    return free->id;
}

void SimulatedAudioDevice::Stop(int voice) {
    if (Voice* v = Find(voice)) v->id = 0;
}

void SimulatedAudioDevice::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool SimulatedAudioDevice::IsPlaying(int voice) const {
    return Find(voice) != nullptr;
}

void SimulatedAudioDevice::Advance(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    for (auto& v : _voices) {
        if (v.id == 0) continue;
        v.elapsed += dt;
        if (v.elapsed < v.length) continue;
        // A loop keeps its overshoot: 2.5 s into a 2 s clip becomes 0.5. Zero length is handled
        // apart because fmod by 0 gives NaN.
        if (!v.loop)
            v.id = 0;
        else
            v.elapsed = v.length > 0 ? std::fmod(v.elapsed, v.length) : 0.0f;
    }
}

bool SimulatedAudioDevice::Load(const std::string& file, AudioClip& clip) {
    float seconds = 0;
    // On failure the clip is left as it was.
    if (!ReadSoundLength(file, seconds)) return false;
    clip.length = seconds;
    clip.data.reset();
    clip.decoder = 0;
    return true;
}

}  // namespace Platform
