/*
 * Checks audio playback against a simulated device, with elapsed time given by the number of
 * frames stepped. The fixture writes small sound files to a scratch folder, installs the device
 * through Audio and builds an App that uses the folder as its assets. Playback tests start clips
 * on an AudioSource, step the app and compare the source's own state with the voices the device
 * holds. The last tests cover loading instead: caching, lengths, broken files and whole folders.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "support/SoundFiles.h"

using Platform::App;
using Platform::Audio;
using Platform::AudioSource;
using Platform::Node;
using Platform::Resources;
using Platform::SimulatedAudioDevice;

namespace {

constexpr float kDt = 0.125f;  // exact in binary, so frame sums hit clip lengths exactly

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        // 8000 Hz mono 16-bit: half a second, a quarter and two seconds.
        TestSupport::WriteWav(_folder.Path() / "audio/sfx/tap.wav", 8000, 1, 16, 4000);
        TestSupport::WriteWav(_folder.Path() / "audio/sfx/pop.wav", 8000, 1, 16, 2000);
        TestSupport::WriteWav(_folder.Path() / "audio/bgm/menu.wav", 8000, 1, 16, 16000);
        auto device = std::make_unique<SimulatedAudioDevice>();
        // Has to be read before the move below, which leaves the local unique_ptr empty.
        _device = device.get();
        Audio::SetDevice(std::move(device));
        _app = std::make_unique<App>(Platform::AppSettings{.assetDir = _folder.Path()});
    }
    void TearDown() override {
        // The app goes first, so anything its teardown asks of the audio device still finds this
        // one installed.
        _app.reset();
        Audio::SetDevice(nullptr);
        Platform::Log::SetEcho(true);
    }

    // Puts the source on a new root node, so two calls give two independent sources. The path is
    // relative to the asset folder and has no extension; when nothing loads, clip is null and the
    // source is still returned.
    AudioSource& MakeSource(std::string_view clipPath = "audio/sfx/tap") {
        Node& n = _app->GetWorld().CreateRoot("speaker");
        auto& source = n.AddComponent<AudioSource>();
        source.clip = Resources::LoadClip(clipPath);
        return source;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _app->Step(kDt);
    }
    // A slot is free when its voice id is 0. The count reads through _device, so a test that
    // installs another device must repoint that first.
    int Sounding() const {
        return static_cast<int>(std::count_if(_device->Voices().begin(), _device->Voices().end(),
                                              [](auto& v) { return v.id != 0; }));
    }

    TestSupport::ScratchFolder _folder;
    SimulatedAudioDevice* _device = nullptr;
    std::unique_ptr<App> _app;
};

}  // namespace

// Three frames make 0.375 s of the 0.5 s clip. The fourth lands exactly on 0.5, which already
// counts as the end, and the time goes back to 0 instead of resting at the clip's length.
TEST_F(AudioSourceTest, ClipStopsPlayingAfterItsLengthOfFrames) {
    AudioSource& source = MakeSource();
    ASSERT_NE(source.clip, nullptr);
    source.Play();
    Frames(3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.375f);
    Frames(1);
    EXPECT_FALSE(source.IsPlaying()) << "half a second of frames has passed";
    EXPECT_EQ(source.Time(), 0);
    EXPECT_EQ(Sounding(), 0);
}

// 21 frames are 2.625 s: five passes of 0.5 s, then 0.125 s into the sixth.
TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndItsTimeWraps) {
    AudioSource& source = MakeSource();
    source.loop = true;
    source.Play();
    Frames(21);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.125f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Sounding(), 0);
}

// Six frames are 0.75 s, longer than the clip, so it can still be playing only because the second
// Play put its time back to 0.
TEST_F(AudioSourceTest, PlayRestartsTheMainClipInsteadOfLayeringIt) {
    AudioSource& source = MakeSource();
    source.Play();
    Frames(3);
    source.Play();
    EXPECT_EQ(Sounding(), 1);
    Frames(3);
    EXPECT_TRUE(source.IsPlaying()) << "the restart counts its length from the second Play";
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheMainClipWithoutInterruptingIt) {
    AudioSource& source = MakeSource("audio/bgm/menu");
    source.loop = true;
    source.Play();
    auto pop = Resources::LoadClip("audio/sfx/pop");
    source.PlayOneShot(pop);
    source.PlayOneShot(pop);
    EXPECT_EQ(Sounding(), 3);
    Frames(2);
    EXPECT_EQ(Sounding(), 1) << "the one-shots end after their quarter second";
    EXPECT_TRUE(source.IsPlaying());
    source.PlayOneShot(pop);
    source.Stop();
    EXPECT_EQ(Sounding(), 0) << "Stop silences one-shots too";
}

// The menu clip takes one slot and kOneShots pops follow, one more than the slots left, so the
// last pop has to push the menu clip out. No frame runs, so no clip ends by itself.
TEST_F(AudioSourceTest, OneShotsBeyondTheSlotsReplaceTheOldest) {
    AudioSource& source = MakeSource();
    auto menu = Resources::LoadClip("audio/bgm/menu");
    auto pop = Resources::LoadClip("audio/sfx/pop");
    source.PlayOneShot(menu);
    for (int i = 0; i < AudioSource::kOneShots; ++i) source.PlayOneShot(pop);
    EXPECT_EQ(Sounding(), AudioSource::kOneShots);
    for (auto& v : _device->Voices()) EXPECT_TRUE(v.id == 0 || v.clip == "pop") << v.clip;
}

// A voice sounds at the source volume times its own scale: the main clip at 0.6, the one-shot at
// 0.5 * 0.6 = 0.3. A volume above 1 is clamped, so 7 reads back as 1.
TEST_F(AudioSourceTest, VolumeChangesReachSoundingVoicesAtOnce) {
    AudioSource& source = MakeSource("audio/bgm/menu");
    source.Play();
    source.PlayOneShot(Resources::LoadClip("audio/sfx/pop"), 0.5f);
    source.SetVolume(0.6f);
    std::vector<std::pair<std::string, float>> volumes;
    for (auto& v : _device->Voices())
        if (v.id) volumes.emplace_back(v.clip, v.volume);
    std::sort(volumes.begin(), volumes.end());
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].first, "menu");
    EXPECT_FLOAT_EQ(volumes[0].second, 0.6f);
    EXPECT_FLOAT_EQ(volumes[1].second, 0.3f);
    source.SetVolume(7);
    EXPECT_EQ(source.Volume(), 1);
}

TEST_F(AudioSourceTest, HidingOrDestroyingTheNodeSilencesIt) {
    AudioSource& source = MakeSource();
    source.loop = true;
    source.Play();
    source.GetNode().SetActive(false);
    EXPECT_EQ(Sounding(), 0);
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "an inactive source plays nothing";

    AudioSource& other = MakeSource();
    other.loop = true;
    other.Play();
    Node::Destroy(&other.GetNode());
    Frames(1);
    EXPECT_EQ(Sounding(), 0);
}

TEST_F(AudioSourceTest, PlayOnStartPlaysEachTimeTheSourceIsShown) {
    Node& n = _app->GetWorld().CreateRoot("speaker");
    // While the node is inactive, clip and playOnStart can be set before the activation that acts
    // on them.
    n.SetActive(false);
    auto& source = n.AddComponent<AudioSource>();
    source.clip = Resources::LoadClip("audio/sfx/tap");
    source.playOnStart = true;
    n.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // Four frames let the clip run out, so the last check can pass only through the second
    // activation.
    Frames(4);
    n.SetActive(false);
    n.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, NothingToPlayIsHarmless) {
    AudioSource& source = MakeSource("audio/sfx/missing");
    EXPECT_EQ(source.clip, nullptr);
    source.Play();
    source.PlayOneShot(nullptr);
    source.SetVolume(0.5f);
    Frames(1);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0);
    EXPECT_EQ(Sounding(), 0);
}

TEST_F(AudioSourceTest, FullDeviceDropsThePlay) {
    std::vector<AudioSource*> sources;
    // The <= makes one source more than there are voices. The last Play finds no free voice and is
    // dropped, and the first source keeps its own.
    for (int i = 0; i <= SimulatedAudioDevice::kVoices; ++i) {
        sources.push_back(&MakeSource());
        sources.back()->Play();
    }
    EXPECT_TRUE(sources.front()->IsPlaying());
    EXPECT_FALSE(sources.back()->IsPlaying());
    Frames(4);
    sources.back()->Play();
    EXPECT_TRUE(sources.back()->IsPlaying()) << "voices free up as clips end";
}

TEST_F(AudioSourceTest, ReplacingTheDeviceEndsOldVoicesAndReloadsClips) {
    AudioSource& source = MakeSource();
    source.loop = true;
    source.Play();
    auto before = Resources::LoadClip("audio/sfx/tap");
    auto fresh = std::make_unique<SimulatedAudioDevice>();
    SimulatedAudioDevice* next = fresh.get();
    Audio::SetDevice(std::move(fresh));
    _device = next;
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NE(Resources::LoadClip("audio/sfx/tap"), before) << "clips hold the old device's data";
    // source.clip is not assigned again, so Play has to cope with a clip that was loaded under the
    // old device.
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(Sounding(), 1);
}

// A clip is named after its file, without folder or extension, and loading it twice gives the same
// pointer. A folder, a path climbing out of the asset folder and an empty path all give null.
TEST_F(AudioSourceTest, ClipsAreLoadedByPathAndCached) {
    auto tap = Resources::LoadClip("audio/sfx/tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->name, "tap");
    EXPECT_EQ(Resources::LoadClip("audio/sfx/tap"), tap);
    EXPECT_EQ(Resources::LoadClip("audio/sfx"), nullptr);
    EXPECT_EQ(Resources::LoadClip("../audio/sfx/tap"), nullptr);
    EXPECT_EQ(Resources::LoadClip(""), nullptr);
}

// Length is sample frames divided by rate, whatever the channel count or bit depth: the stereo
// file gives 11025 / 22050 = 0.5 s.
TEST_F(AudioSourceTest, ClipLengthComesFromTheFileHeader) {
    struct Case {
        const char* name;
        int rate, channels, bits, frames;
        float seconds;
    };
    const Case cases[] = {
        {"mono16", 44100, 1, 16, 44100, 1.0f},
        {"stereo16", 22050, 2, 16, 11025, 0.5f},
        {"mono8", 8000, 1, 8, 2000, 0.25f},
    };
    for (const Case& c : cases) {
        TestSupport::WriteWav(_folder.Path() / "audio/len" / (std::string(c.name) + ".wav"), c.rate,
                              c.channels, c.bits, c.frames);
        auto clip = Resources::LoadClip(std::string("audio/len/") + c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_NEAR(clip->length, c.seconds, 1e-5f) << c.name;
    }
    TestSupport::WriteOggHeaders(_folder.Path() / "audio/len/song.ogg", 48000, 48000 * 3);
    auto song = Resources::LoadClip("audio/len/song");
    ASSERT_NE(song, nullptr);
    EXPECT_NEAR(song->length, 3.0f, 1e-5f);
}

TEST_F(AudioSourceTest, UnreadableSoundFilesGiveNoClip) {
    TestSupport::WriteBytes(_folder.Path() / "audio/bad/noise.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    TestSupport::WriteBytes(_folder.Path() / "audio/bad/text.wav", {'h', 'e', 'l', 'l', 'o', '!', '!', '!'});
    // The fmt chunk claims 99 bytes but two follow, so a reader that trusted the size would run
    // past the end of the file.
    std::vector<unsigned char> truncatedFmt{'R', 'I', 'F', 'F', 0,   0,  0, 0, 'W', 'A', 'V',
                                            'E', 'f', 'm', 't', ' ', 99, 0, 0, 0,   1,   0};
    TestSupport::WriteBytes(_folder.Path() / "audio/bad/cut.wav", truncatedFmt);
    TestSupport::WriteBytes(_folder.Path() / "audio/bad/short.ogg", {'O', 'g', 'g', 'S', 0});
    for (const char* name : {"noise", "text", "cut", "short"})
        EXPECT_EQ(Resources::LoadClip(std::string("audio/bad/") + name), nullptr) << name;
}

// menu.wav comes from SetUp. The two files called game give one clip, and their lengths tell which
// was used: 800 / 8000 = 0.1 s for the WAV, 80000 / 8000 = 10 s for the OGG. The text file is
// skipped.
TEST_F(AudioSourceTest, WholeMusicFolderLoadsInNameOrder) {
    TestSupport::WriteWav(_folder.Path() / "audio/bgm/game.wav", 8000, 1, 16, 800);
    TestSupport::WriteOggHeaders(_folder.Path() / "audio/bgm/game.ogg", 8000, 80000);
    TestSupport::WriteOggHeaders(_folder.Path() / "audio/bgm/intro.ogg", 8000, 8000);
    TestSupport::WriteBytes(_folder.Path() / "audio/bgm/readme.txt", {'h', 'i'});
    auto clips = Resources::LoadAllClips("audio/bgm");
    std::vector<std::string> names;
    for (auto& c : clips) names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"game", "intro", "menu"}));
    EXPECT_NEAR(clips[0]->length, 0.1f, 1e-5f) << "the WAV wins over an OGG of the same name";
}
