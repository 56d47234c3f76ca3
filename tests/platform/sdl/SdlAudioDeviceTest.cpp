#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "support/SoundFiles.h"

using Platform::Audio;
using Platform::AudioClip;
using Platform::Sdl::SdlAudioDevice;

namespace {

// SDL's silent driver consumes sound at the real rate, so the mixer really runs on any machine.
class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // 11025 frames at 22050 per second last 0.5 seconds, the length the decoding test expects.
        TestSupport::WriteWav(_folder.Path() / "audio/sfx/tap.wav", 22050, 2, 16, 11025);
        // The file begins like a RIFF file but stops after five bytes, before its size field is
        // complete, so it exists and still cannot be decoded.
        TestSupport::WriteBytes(_folder.Path() / "audio/sfx/broken.wav", {'R', 'I', 'F', 'F', 'x'});
    }
    void TearDown() override {
        // The installed device is global and would leak into the next test. With null, Audio goes
        // back to a simulated device.
        Audio::SetDevice(nullptr);
        ::unsetenv("SDL_AUDIODRIVER");
        Platform::Log::SetEcho(true);
    }
    std::string File(const char* name) const { return (_folder.Path() / "audio/sfx" / name).string(); }

    TestSupport::ScratchFolder _folder;
};

}  // namespace

TEST_F(SdlAudioDeviceTest, DecodesClipsAndKnowsTheirLength) {
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    AudioClip clip;
    ASSERT_TRUE(device->Load(File("tap.wav"), clip));
    EXPECT_NE(clip.data, nullptr);
    // The mixer may convert the clip to its own rate, which can round the length slightly.
    EXPECT_NEAR(clip.length, 0.5f, 0.01f);
    AudioClip broken;
    EXPECT_FALSE(device->Load(File("broken.wav"), broken));
    EXPECT_FALSE(device->Load(File("missing.wav"), broken));
}

TEST_F(SdlAudioDeviceTest, VoicesPlayStopAndNeverOutliveTheirChannel) {
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    AudioClip clip;
    ASSERT_TRUE(device->Load(File("tap.wav"), clip));
    // Both voices loop, so the half-second clip cannot run out by itself between the checks,
    // however slow the machine is.
    const int a = device->Play(clip, 0.5f, true);
    const int b = device->Play(clip, 1.0f, true);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(device->IsPlaying(a));
    device->SetVolume(a, 0.1f);
    device->Stop(a);
    EXPECT_FALSE(device->IsPlaying(a));
    EXPECT_TRUE(device->IsPlaying(b));
    const int c = device->Play(clip, 1.0f, true);  // takes the channel a had
    EXPECT_TRUE(device->IsPlaying(c));
    EXPECT_FALSE(device->IsPlaying(a)) << "an old id never names the channel's new voice";
    // Voices a and c used the same channel, so a stop that looked only at the channel would
    // silence c. The stale id must do nothing.
    device->Stop(a);
    EXPECT_TRUE(device->IsPlaying(c));
}

TEST_F(SdlAudioDeviceTest, LongClipsAreStreamedOneAtATimeAndHoldNoDecodedSamples) {
    TestSupport::WriteWav(_folder.Path() / "audio/bgm/a.wav", 8000, 1, 16, 8000 * 12);
    TestSupport::WriteWav(_folder.Path() / "audio/bgm/b.wav", 8000, 1, 16, 8000 * 11);
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    AudioClip a, b, tap;
    ASSERT_TRUE(device->Load((_folder.Path() / "audio/bgm/a.wav").string(), a));
    ASSERT_TRUE(device->Load((_folder.Path() / "audio/bgm/b.wav").string(), b));
    ASSERT_TRUE(device->Load(File("tap.wav"), tap));
    EXPECT_TRUE(device->IsStreamed(a));
    EXPECT_FALSE(device->IsStreamed(tap));
    EXPECT_NEAR(a.length, 12.0f, 0.01f);
    // Only the half second of the effect is decoded (22050 Hz stereo becomes the mixer's 44100 Hz).
    EXPECT_NEAR(static_cast<double>(device->DecodedBytes()), 0.5 * 44100 * 2 * 2, 1024.0);

    const int music = device->Play(a, 0.5f, true);
    const int effect = device->Play(tap, 1.0f, true);
    ASSERT_GT(music, 0);
    ASSERT_GT(effect, 0);
    EXPECT_NE(music, effect);
    EXPECT_TRUE(device->IsPlaying(music));
    EXPECT_TRUE(device->IsPlaying(effect));
    device->SetVolume(music, 0.0f);
    EXPECT_TRUE(device->IsPlaying(music)) << "silenced music goes on";

    const int next = device->Play(b, 1.0f, true);
    ASSERT_GT(next, 0);
    EXPECT_FALSE(device->IsPlaying(music)) << "the new piece takes the stream";
    EXPECT_TRUE(device->IsPlaying(next));
    EXPECT_TRUE(device->IsPlaying(effect));
    device->Stop(music);  // an old voice stops nothing
    EXPECT_TRUE(device->IsPlaying(next));
    device->Stop(next);
    EXPECT_FALSE(device->IsPlaying(next));
    EXPECT_TRUE(device->IsPlaying(effect));
}

TEST_F(SdlAudioDeviceTest, FullMixerAndForeignClipsPlayNothing) {
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    AudioClip clip;
    ASSERT_TRUE(device->Load(File("tap.wav"), clip));
    // Looping voices keep all the channels busy, so the next Play finds none free and returns 0
    // instead of cutting off a voice.
    for (int i = 0; i < SdlAudioDevice::kChannels; ++i) ASSERT_GT(device->Play(clip, 1, true), 0);
    EXPECT_EQ(device->Play(clip, 1, true), 0);

    AudioClip headless;
    // The simulated device accepts the same file, but its clip holds no sound decoded by this
    // mixer, so Play has to turn it down with 0.
    ASSERT_TRUE(Platform::SimulatedAudioDevice().Load(File("tap.wav"), headless));
    EXPECT_EQ(device->Play(headless, 1, false), 0);
}

TEST_F(SdlAudioDeviceTest, ClipsMayOutliveTheMixer) {
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    AudioClip clip;
    ASSERT_TRUE(device->Load(File("tap.wav"), clip));
    // The voice is still looping when the device is destroyed, which is the harder case: the clip
    // is in use by a channel at that moment.
    device->Play(clip, 1, true);
    device.reset();
    clip.data.reset();  // frees nothing twice (the sanitizer would tell)
}

TEST_F(SdlAudioDeviceTest, SourcesPlayThroughTheInstalledMixer) {
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    // The mixer must be installed before LoadClip, because the current device does the loading.
    // The App is a local, so it is gone before TearDown drops the device.
    Audio::SetDevice(std::move(device));
    Platform::App app(Platform::AppSettings{.assetDir = _folder.Path()});
    auto& source = app.GetWorld().CreateRoot("speaker").AddComponent<Platform::AudioSource>();
    source.clip = Platform::Resources::LoadClip("audio/sfx/tap");
    ASSERT_NE(source.clip, nullptr);
    EXPECT_NE(source.clip->data, nullptr) << "decoded by the mixer, not just measured";
    source.loop = true;
    source.Play();
    app.Step(0.1f);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SdlAudioDeviceTest, MachineWithoutSoundKeepsTheSimulatedDevice) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(SdlAudioDevice::Open(), nullptr);
    // A null result can be installed as it is, so a caller needs no branch for a machine without
    // sound.
    Audio::SetDevice(SdlAudioDevice::Open());
    EXPECT_NE(dynamic_cast<Platform::SimulatedAudioDevice*>(&Audio::Device()), nullptr);
}

TEST_F(SdlAudioDeviceTest, TheShippedSoundsDecodeWithTheLengthTheirHeadersGive) {
    const char* baked = std::getenv("ICECREAM_ASSETS");
    ASSERT_NE(baked, nullptr) << "run through ctest, which points ICECREAM_ASSETS at the baked assets";
    Platform::Resources::SetRoot(baked);
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    const auto music = Platform::Resources::List("audio/bgm", ".ogg");
    const auto wavMusic = Platform::Resources::List("audio/bgm", ".wav");
    EXPECT_EQ(music.size() + wavMusic.size(), 2u) << "menu and game loops";
    for (const std::string folder : {"audio/sfx", "audio/bgm"})
        for (const std::string ext : {".wav", ".ogg"})
            for (const auto& name : Platform::Resources::List(folder, ext)) {
                const auto file = std::filesystem::path(baked) / folder / (name + ext);
                float headerLength = 0;
                ASSERT_TRUE(Platform::ReadSoundLength(file, headerLength)) << file;
                AudioClip clip;
                ASSERT_TRUE(device->Load(file.string(), clip)) << file;
                EXPECT_NEAR(clip.length, headerLength, 0.05f) << file;
                EXPECT_GT(clip.length, 0.02f) << file;
                EXPECT_EQ(device->IsStreamed(clip), folder == "audio/bgm") << file << ": music streams";
            }
}

// SDL's disk driver writes what the sound output would play into a file, at the real rate: the whole
// path from a play to the speaker, our mixer included.
TEST_F(SdlAudioDeviceTest, ABurstOfTwentyEffectsOverTheMusicNeverReachesFullScale) {
    const char* baked = std::getenv("ICECREAM_ASSETS");
    ASSERT_NE(baked, nullptr) << "run through ctest, which points ICECREAM_ASSETS at the baked assets";
    const auto heard = _folder.Path() / "heard.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    auto load = [&](const std::string& folder, const std::string& name) {
        AudioClip clip;
        for (const char* ext : {".ogg", ".wav"})
            if (device->Load((std::filesystem::path(baked) / folder / (name + ext)).string(), clip)) break;
        EXPECT_NE(clip.data, nullptr) << name;
        return clip;
    };
    const AudioClip music = load("audio/bgm", "game");
    ASSERT_GT(device->Play(music, 1.0f, true), 0);
    // The loudest effects, several of them the same, as a flurry of taps starts them.
    std::vector<AudioClip> clips;
    for (const char* name :
         {"pop",   "pop",   "pop",   "pop",     "pop",  "tap",    "tap",   "tap",  "tap",  "plop",
          "cheer", "cheer", "chime", "sparkle", "fill", "jingle", "crack", "bite", "ding", "whoop"})
        clips.push_back(load("audio/sfx", name));
    ASSERT_EQ(clips.size(), 20u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const auto& clip : clips) ASSERT_GT(device->Play(clip, 1.0f, false), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    device.reset();
    ::unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(heard, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    ASSERT_GT(samples.size(), 44100u * 2) << "a second of sound at least";
    int peak = 0;
    long clipped = 0;
    for (auto v : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
        clipped += v >= 32767 || v <= -32767;
    }
    EXPECT_EQ(clipped, 0);
    EXPECT_LT(peak, 32767) << "below 0 dBFS";
    EXPECT_GT(peak, 32767 / 4) << "and the burst was heard";
}

// Held up, a phone waits to be turned sideways and the game stands still: its sound does too, and
// plays on from where it was once the phone is turned back.
TEST_F(SdlAudioDeviceTest, SoundWaitsWhileTheScreenStandsUpright) {
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    SdlAudioDevice& sound = *device;
    Audio::SetDevice(std::move(device));
    Platform::App app(
        Platform::AppSettings{.screenWidth = 800, .screenHeight = 450, .assetDir = _folder.Path()});
    AudioClip clip;  // half a second
    ASSERT_TRUE(sound.Load(File("tap.wav"), clip));
    app.SetScreen(450, 800, 160);
    const int voice = sound.Play(clip, 1, false);
    ASSERT_GT(voice, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    EXPECT_TRUE(sound.IsPlaying(voice)) << "the effect went on playing while the screen stood upright";
    app.SetScreen(800, 450, 160);
    for (int i = 0; i < 40 && sound.IsPlaying(voice); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(sound.IsPlaying(voice)) << "turned back, the effect plays to its end";
}
