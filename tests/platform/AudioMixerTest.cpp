#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using Platform::AudioMixer;

namespace {

constexpr int kRate = 44100;

// A stereo tone of `seconds` at `level` of full scale.
std::shared_ptr<std::vector<std::int16_t>> Tone(float level, float hz, float seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    auto pcm = std::make_shared<std::vector<std::int16_t>>(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        const auto v = static_cast<std::int16_t>(std::lround(
            level * 32767.0 * std::sin(2 * 3.14159265358979 * hz * static_cast<double>(f) / kRate)));
        (*pcm)[2 * f] = (*pcm)[2 * f + 1] = v;
    }
    return pcm;
}

AudioMixer::Pcm Of(const std::shared_ptr<std::vector<std::int16_t>>& pcm) {
    return {.owner = pcm, .samples = pcm->data(), .frames = pcm->size() / 2};
}

std::vector<std::int16_t> Render(AudioMixer& mixer, float seconds) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * kRate) * 2);
    // In the sound output's block size, so the look-ahead carries across blocks as it does there.
    for (std::size_t at = 0; at < out.size(); at += 2048)
        mixer.Render(out.data() + at, std::min<std::size_t>(1024, (out.size() - at) / 2));
    return out;
}

int Peak(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (auto v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

}  // namespace

TEST(AudioMixerTest, ManyLoudVoicesTogetherStayUnderFullScale) {
    AudioMixer mixer({.rate = kRate, .channels = 2});
    // Different tones at full scale, none of them the same clip, all in one go.
    std::vector<std::shared_ptr<std::vector<std::int16_t>>> tones;
    for (int i = 0; i < 20; ++i) {
        tones.push_back(Tone(1.0f, 180.0f + 37.0f * static_cast<float>(i), 0.5f));
        ASSERT_GT(mixer.Play(Of(tones.back()), 1.0f, false), 0);
    }
    const auto out = Render(mixer, 0.6f);
    EXPECT_LT(Peak(out), 32767 * 0.9) << "at or under the ceiling of -1 dBFS";
    EXPECT_GT(Peak(out), 32767 * 0.8) << "the limiter turns down the peaks, not the whole mix";
}

TEST(AudioMixerTest, AQuietSoundPassesUnchangedButForTheHeadroom) {
    AudioMixer mixer({.rate = kRate, .channels = 2, .headroomDb = -6.0206f});
    const auto tone = Tone(0.4f, 440, 0.2f);
    ASSERT_GT(mixer.Play(Of(tone), 1.0f, false), 0);
    const auto out = Render(mixer, 0.25f);
    // The limiter delays by its look-ahead; after that every sample is the tone at half its level.
    const auto lag = static_cast<std::size_t>(0.0015f * kRate) - 1;
    int worst = 0;
    for (std::size_t i = 0; i < tone->size(); ++i)
        worst = std::max(worst, std::abs(out[i + 2 * lag] - (*tone)[i] / 2));
    EXPECT_LE(worst, 1);
}

TEST(AudioMixerTest, TheSameSoundStartedManyTimesAtOnceIsNotStackedUp) {
    const auto tap = Tone(0.05f, 600, 0.1f);  // quiet, so the limiter stays out of it
    AudioMixer once({.rate = kRate, .channels = 2});
    once.Play(Of(tap), 1.0f, false);
    const int single = Peak(Render(once, 0.15f));

    AudioMixer burst({.rate = kRate, .channels = 2});
    for (int i = 0; i < 20; ++i) burst.Play(Of(tap), 1.0f, false);
    const int twenty = Peak(Render(burst, 0.15f));
    EXPECT_LE(twenty, 2 * single + 2) << "twenty starts in one frame at most twice as loud as one";
    EXPECT_GT(twenty, single) << "a burst still sounds fuller than one tap";

    // Starts far enough apart are separate taps and play at full volume.
    AudioMixer apart({.rate = kRate, .channels = 2});
    apart.Play(Of(tap), 1.0f, false);
    Render(apart, 0.12f);
    apart.Play(Of(tap), 1.0f, false);
    EXPECT_NEAR(Peak(Render(apart, 0.15f)), single, 2);
}

TEST(AudioMixerTest, VoicesEndStopAndKeepTheirSamplesOnlyWhilePlaying) {
    AudioMixer mixer({.rate = kRate, .channels = 2});
    auto tone = Tone(0.5f, 300, 0.05f);
    std::weak_ptr<std::vector<std::int16_t>> watch = tone;
    const int once = mixer.Play(Of(tone), 1.0f, false);
    const int loop = mixer.Play(Of(Tone(0.5f, 200, 0.05f)), 1.0f, true);
    tone.reset();
    EXPECT_TRUE(mixer.IsPlaying(once));
    Render(mixer, 0.1f);
    EXPECT_FALSE(mixer.IsPlaying(once)) << "played out";
    EXPECT_TRUE(mixer.IsPlaying(loop)) << "loops on";
    mixer.Stop(loop);
    EXPECT_FALSE(mixer.IsPlaying(loop));
    EXPECT_TRUE(watch.expired()) << "a finished voice lets go of its samples";
    Render(mixer, 0.01f);  // what the look-ahead still held
    EXPECT_EQ(Peak(Render(mixer, 0.05f)), 0);
}

TEST(AudioMixerTest, MusicAlreadyInTheOutputIsMixedUnderTheSameHeadroomAndLimiter) {
    AudioMixer mixer({.rate = kRate, .channels = 2});
    // A full-scale bed (the streamed music) with three loud effects on top of it.
    auto music = Tone(1.0f, 220.0f, 0.5f);
    std::vector<std::shared_ptr<std::vector<std::int16_t>>> effects;
    for (int i = 0; i < 3; ++i) {
        effects.push_back(Tone(1.0f, 330.0f + 110.0f * static_cast<float>(i), 0.5f));
        ASSERT_GT(mixer.Play(Of(effects.back()), 1.0f, false), 0);
    }
    std::vector<std::int16_t> out(*music);
    for (std::size_t at = 0; at < out.size(); at += 2048)
        mixer.RenderOnto(out.data() + at, std::min<std::size_t>(1024, (out.size() - at) / 2));
    EXPECT_LT(Peak(out), 32767 * 0.9) << "at or under the ceiling of -1 dBFS";

    // Alone, the bed comes out with the headroom every voice gets (-3 dB) and no other change.
    AudioMixer quiet({.rate = kRate, .channels = 2});
    auto soft = Tone(0.25f, 220.0f, 0.2f);
    std::vector<std::int16_t> bed(*soft);
    for (std::size_t at = 0; at < bed.size(); at += 2048)
        quiet.RenderOnto(bed.data() + at, std::min<std::size_t>(1024, (bed.size() - at) / 2));
    EXPECT_NEAR(Peak(bed), 0.25 * 32767 * std::pow(10.0, -3.0 / 20.0), 0.25 * 32767 * 0.03);
}
