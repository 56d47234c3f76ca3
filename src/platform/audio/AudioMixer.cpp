#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

float FromDb(float db) {
    return std::pow(10.0f, db / 20.0f);
}

float Clean(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

constexpr std::size_t kBlock = 256;

}  // namespace

AudioMixer::AudioMixer(Options options)
    : _options(options),
      _channels(std::clamp(options.channels, 1, kMaxChannels)),
      _headroom(FromDb(options.headroomDb)),
      _ceiling(std::min(FromDb(options.ceilingDb), 0.999f)),
      _releaseStep(1.0f - std::exp(-1.0f / (std::max(options.release, 0.001f) * std::max(options.rate, 1)))),
      _burstFrames(static_cast<std::size_t>(std::max(0.0f, options.burstWindow) * std::max(options.rate, 1))),
      _look(
          std::max<std::size_t>(1, static_cast<std::size_t>(options.lookahead * std::max(options.rate, 1)))),
      _delayed(_look * static_cast<std::size_t>(_channels), 0.0f),
      _need(_look, 1.0f),
      _envs(_look, 1.0f) {}

void AudioMixer::Reap(Dropped& dropped) {
    // Finished voices let go of their samples on the game's thread, never inside the output's
    // callback; the caller frees them once it has unlocked, since freeing a decoded clip may take the
    // sound output's own lock, which the output holds while it waits for ours.
    for (std::size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].id && _voices[i].done) Free(_voices[i], dropped[i]);
}

void AudioMixer::Free(Voice& v, std::shared_ptr<const void>& dropped) {
    dropped = std::move(v.pcm.owner);
    v = Voice{};
}

AudioMixer::Voice* AudioMixer::Find(int voice) {
    if (voice <= 0) return nullptr;
    for (auto& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(int voice) const {
    if (voice <= 0) return nullptr;
    for (auto& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}

int AudioMixer::Play(Pcm pcm, float volume, bool loop) {
    if (!pcm.samples || pcm.frames == 0) return 0;
    Dropped dropped;
    std::lock_guard lock(_mutex);
    Reap(dropped);
    auto free = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.id == 0; });
    if (free == _voices.end()) return 0;
    float burst = 1;
    for (const auto& v : _voices)
        if (v.id && !v.done && v.pcm.samples == pcm.samples && v.pos < _burstFrames)
            burst = std::min(burst, v.burst * _options.burstFall);
    const int id = _nextId;
    _nextId = _nextId == 0x7fffffff ? 1 : _nextId + 1;
    *free = Voice{.id = id, .loop = loop, .volume = Clean(volume), .burst = burst, .pcm = std::move(pcm)};
    return id;
}

void AudioMixer::Stop(int voice) {
    Dropped dropped;
    std::lock_guard lock(_mutex);
    Reap(dropped);
    if (auto* v = Find(voice)) Free(*v, dropped[static_cast<std::size_t>(v - _voices.data())]);
}

void AudioMixer::StopAll() {
    Dropped dropped;
    std::lock_guard lock(_mutex);
    for (std::size_t i = 0; i < _voices.size(); ++i) Free(_voices[i], dropped[i]);
}

void AudioMixer::SetVolume(int voice, float volume) {
    std::lock_guard lock(_mutex);
    if (auto* v = Find(voice)) v->volume = Clean(volume);
}

bool AudioMixer::IsPlaying(int voice) const {
    std::lock_guard lock(_mutex);
    const auto* v = Find(voice);
    return v && !v->done;
}

// One frame through the look-ahead limiter: the frame goes in, the frame from (look - 1) frames ago
// comes out at a gain that is never above what any frame in the window needs. The gain is the average
// of the last `look` envelope values, each of which is at most the least gain needed in the window
// behind it, so it glides down over the look-ahead and is low enough on the very frame of the peak.
float AudioMixer::Limit(float* frame) {
    const auto ch = static_cast<std::size_t>(_channels);
    float peak = 0;
    for (std::size_t c = 0; c < ch; ++c) peak = std::max(peak, std::abs(frame[c]));
    _need[_ring] = peak > _ceiling ? _ceiling / peak : 1.0f;
    float least = 1;
    for (float n : _need) least = std::min(least, n);
    _env = std::min(least, _env + (1.0f - _env) * _releaseStep);
    _envs[_ring] = _env;
    float sum = 0;
    for (float e : _envs) sum += e;
    const float gain = sum / static_cast<float>(_look);

    float* slot = &_delayed[_ring * ch];
    const std::size_t oldest = (_ring + 1) % _look;
    for (std::size_t c = 0; c < ch; ++c) slot[c] = frame[c];
    const float* out = &_delayed[oldest * ch];
    for (std::size_t c = 0; c < ch; ++c) frame[c] = std::clamp(out[c] * gain, -_ceiling, _ceiling);
    _ring = oldest;
    return gain;
}

void AudioMixer::Render(std::int16_t* out, std::size_t frames) {
    std::fill(out, out + frames * static_cast<std::size_t>(_channels), std::int16_t{0});
    RenderOnto(out, frames);
}

void AudioMixer::RenderOnto(std::int16_t* out, std::size_t frames) {
    std::lock_guard lock(_mutex);
    const auto ch = static_cast<std::size_t>(_channels);
    float mix[kBlock * kMaxChannels];
    while (frames > 0) {
        const std::size_t n = std::min(frames, kBlock);
        const float bed = _headroom / 32768.0f;
        for (std::size_t i = 0; i < n * ch; ++i) mix[i] = static_cast<float>(out[i]) * bed;
        for (auto& v : _voices) {
            if (!v.id || v.done) continue;
            const float gain = v.volume * v.burst * _headroom / 32768.0f;
            std::size_t f = 0;
            while (f < n && !v.done) {
                const std::size_t run = std::min(n - f, v.pcm.frames - v.pos);
                const std::int16_t* src = v.pcm.samples + v.pos * ch;
                float* dst = mix + f * ch;
                for (std::size_t i = 0; i < run * ch; ++i) dst[i] += static_cast<float>(src[i]) * gain;
                f += run;
                v.pos += run;
                if (v.pos >= v.pcm.frames) {
                    if (v.loop)
                        v.pos = 0;
                    else
                        v.done = true;
                }
            }
        }
        for (std::size_t f = 0; f < n; ++f) {
            float* frame = mix + f * ch;
            Limit(frame);
            for (std::size_t c = 0; c < ch; ++c)
                out[f * ch + c] = static_cast<std::int16_t>(std::lround(frame[c] * 32767.0f));
        }
        out += n * ch;
        frames -= n;
    }
}

}  // namespace Platform
