/*
 * Tests the scene's own sound player: overlapping one-shots, fades, the volume it starts with, and
 * what remains after scene reloads. The tests use the rig's Boot to load a scene and run its first
 * frame, then advance time in steps of 0.125 seconds, so a step count translates directly into a
 * point in a fade or clip.
 */
#include <optional>
#include <string>
#include <vector>

#include "AudioRig.h"

using AudioTest::AudioRig;

namespace {

class ScenePlayer : public AudioRig {};

TEST_F(ScenePlayer, PlaysOneShotsOverEachOtherAndReportsMissingClips) {
    Boot("Game");
    EXPECT_TRUE(Player().Play("tap"));
    EXPECT_TRUE(Player().Play("tap"));
    EXPECT_TRUE(Player().Play("voice/hello"));
    EXPECT_FALSE(Player().Play("ghost"));
    EXPECT_FALSE(Player().Play(""));
    EXPECT_EQ(Sounding("tap"), 2);
    EXPECT_EQ(Sounding("hello"), 1);
    Player().Stop();
    EXPECT_TRUE(Voices().empty());
}

TEST_F(ScenePlayer, WithoutAnAudioSourcePlaysNothingAndStillFinishesAFade) {
    // The rig runs this content after it has built the player and before the first frame, so the
    // source is already gone when the controllers start.
    content["Game"] = [](Platform::World& w, Velto::SceneStarter&) {
        w.Find("SceneSfx")->GetComponent<Tiko::TikoSceneSfxManager>()->audioSource = nullptr;
    };
    Boot("Game");
    EXPECT_FALSE(Player().Play("tap"));
    int done = 0;
    Player().FadeOut(0.25f, [&] { ++done; });
    // The fade takes two frames of 0.125 seconds; the third shows that the callback does not come
    // twice.
    Step(3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Voices().empty());
}

struct SettingsCase {
    const char* name;
    std::optional<bool> sfxOn;  // none: no settings system at all
    float initVolume;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SettingsCase; failures then print the case name instead of raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class ScenePlayerSettings : public AudioRig, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(ScenePlayerSettings, FadesFromTheSceneStartVolumeThenStopsAndCallsBack) {
    const SettingsCase& c = GetParam();
    settingsSfxOn = c.sfxOn;
    Boot("Game");
    Player().SetVolume(0.4f);
    Player().ResetVolume();
    EXPECT_EQ(Player().Volume(), c.initVolume);

    ASSERT_TRUE(Player().Play("whirr"));
    int done = 0;
    Player().FadeOut(1.0f, [&] { ++done; });
    // Four frames are 0.5 of the 1.0 second fade, so a start volume of 1 has fallen to 0.5, and
    // one of 0 stays at 0.
    Step(4);
    EXPECT_FLOAT_EQ(Player().Volume(), c.initVolume * 0.5f);
    EXPECT_EQ(Sounding("whirr"), 1);
    EXPECT_EQ(done, 0);
    // Nine frames in total make 1.125 seconds, just past the fade. The clip lasts four seconds, so
    // its silence below comes from the stop and not from its own end.
    Step(5);
    EXPECT_EQ(Player().Volume(), 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Sounding("whirr"), 0) << "the source is stopped at the end of the fade";
    Step(4);
    EXPECT_EQ(done, 1);
}

const SettingsCase kSettingsCases[] = {
    {"NoSettingsSystemMeansSoundOn", std::nullopt, 1.0f},
    {"EffectsOn", true, 1.0f},
    {"EffectsOffFadesFromZeroToZero", false, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScenePlayerSettings, ::testing::ValuesIn(kSettingsCases));

/// Like the game's own scene pieces: starts a long effect and a fade whose callbacks point back at it.
class LongSoundOnStart : public Platform::Component, public Velto::ISceneController {
  public:
    LongSoundOnStart(int id, std::vector<int>& ended, std::vector<int>& faded)
        : _id(id), _ended(ended), _faded(faded) {}

    // Starts the same clip twice, once through the engine's effect manager and once on the scene's
    // own source. Both callbacks capture this, so they must not run once the scene has gone; the
    // vectors belong to the test and outlive it.
    void InitSceneController(Velto::ISceneStarter& starter) override {
        auto* sfx = Velto::VCoreExt::GetSfxManager(*starter.Engine());
        sfx->PlaySound("whirr", std::nullopt, [this] { _ended.push_back(_id); });
        auto* player = starter.GetController<Tiko::TikoSceneSfxManager>();
        player->Play("whirr");
        player->FadeOut(2.0f, [this] { _faded.push_back(_id); });
    }
    void UpdateSceneController(float) override {}

  private:
    int _id;
    std::vector<int>& _ended;
    std::vector<int>& _faded;
};

class SceneReload : public AudioRig {};

TEST_F(SceneReload, LeavesNoCallbackOfTheScenesThatWentAway) {
    int loads = 0;
    std::vector<int> ended, faded;
    // Runs at each build of the scene, so the pieces get the ids 1 to 4 in load order.
    content["Game"] = [&](Platform::World& w, Velto::SceneStarter& starter) {
        auto& piece = w.CreateRoot("Piece");
        piece.AddComponent<LongSoundOnStart>(++loads, ended, faded);
        starter.m_sceneControllerObjs.push_back(piece.Ref());
    };
    Boot("Game");
    for (int i = 0; i < 3; ++i) {
        // Load only brings the scene in at the end of its frame; this extra frame starts its
        // controllers, and with them its sounds, before the next reload.
        Step();
        Load("Game");
    }
    Step();  // the last Game starts
    ASSERT_EQ(loads, 4);
    // The oldest effect is seven frames, or 0.875 seconds, old here, so none of the four has run
    // out yet.
    EXPECT_EQ(Sounding("whirr"), 4 + 1) << "the effects play on; only the live scene's own source sounds";

    Step(40);  // five seconds: every four-second effect is over
    EXPECT_EQ(ended, (std::vector<int>{4}));
    EXPECT_EQ(faded, (std::vector<int>{4}));
    EXPECT_TRUE(Voices().empty());
}

}  // namespace
