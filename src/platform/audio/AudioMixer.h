#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

/// Where every sound of the game meets before it is heard. Voices are summed in floating point, the sum
/// gets headroom and goes through a look-ahead limiter, so no number of overlapping sounds ever reaches
/// full scale. A clip started again while its last start is still in its first moments (a burst of the
/// same sound in one frame) is played quieter each time, so a burst never stacks up into a blast.
/// Voices are added and changed from the game's thread while the sound output renders from its own.
class AudioMixer {
  public:
    static constexpr int kVoices = 32;
    static constexpr int kMaxChannels = 8;

    struct Options {
        int rate = 44100;
        int channels = 2;
        /// Gain every voice gets before the sum, so a few sounds together stay clear of the limiter.
        float headroomDb = -3;
        /// The limiter keeps every sample at or under this level.
        float ceilingDb = -1;
        /// How far the limiter looks ahead: it turns down smoothly over this time before a peak.
        float lookahead = 0.0015f;
        /// How quickly it comes back up after a peak.
        float release = 0.15f;
        /// A start of a clip less than this long after another start of the same clip is a burst...
        float burstWindow = 0.06f;
        /// ...and each such start plays at this fraction of the one before.
        float burstFall = 0.5f;
    };

    /// Interleaved 16-bit samples in the mixer's own rate and channel count; `owner` keeps them alive
    /// while a voice plays them.
    struct Pcm {
        std::shared_ptr<const void> owner;
        const std::int16_t* samples = nullptr;
        std::size_t frames = 0;
    };

    explicit AudioMixer(Options options);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// A voice id (> 0), or 0 when every voice is busy or there is nothing to play.
    int Play(Pcm pcm, float volume, bool loop);
    void Stop(int voice);
    void StopAll();
    void SetVolume(int voice, float volume);
    bool IsPlaying(int voice) const;

    /// Fills `frames` frames of interleaved 16-bit output (the sound output's callback calls this).
    void Render(std::int16_t* out, std::size_t frames);
    /// The same, with what `inout` already holds (music streamed by the sound output) taken in as one
    /// more voice at full volume, under the same headroom and limiter.
    void RenderOnto(std::int16_t* inout, std::size_t frames);

    const Options& GetOptions() const { return _options; }

  private:
    struct Voice {
        int id = 0;  // 0: free
        bool done = false;
        bool loop = false;
        float volume = 1;
        float burst = 1;
        std::size_t pos = 0;
        Pcm pcm;
    };
    using Dropped = std::array<std::shared_ptr<const void>, kVoices>;
    void Reap(Dropped& dropped);
    static void Free(Voice& v, std::shared_ptr<const void>& dropped);
    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    float Limit(float* frame);

    Options _options;
    int _channels;
    float _headroom, _ceiling, _releaseStep;
    std::size_t _burstFrames;
    mutable std::mutex _mutex;
    std::array<Voice, kVoices> _voices;
    int _nextId = 1;
    // The limiter's look-ahead: the last frames in, their gains and the gain curve, in rings.
    std::size_t _look;
    std::size_t _ring = 0;
    std::vector<float> _delayed;
    std::vector<float> _need;
    std::vector<float> _envs;
    float _env = 1;
};

}  // namespace Platform
