/*
 * Tests how background music follows scene changes: which set is picked, how its tracks take
 * turns, and how volume applies. The sets are filled in before Boot, because the rig reads them
 * when it creates the engine. Where music has to carry on, the tests compare voice ids and not
 * just clip names, since a restarted clip would have the same name.
 */
#include <string>
#include <vector>

#include "AudioRig.h"

using AudioTest::AudioRig;
using AudioTest::BgmsData;

namespace {

using Names = std::vector<std::string>;

BgmsData Set(std::string scene, Names tracks, bool isGlobal = false) {
    BgmsData set;
    set.isGlobal = isGlobal;
    set.sceneName = std::move(scene);
    for (auto& t : tracks) set.bgms.push_back({t, 0});
    return set;
}

/// The id of the one voice playing clip; 0 when none or several do.
int VoiceOf(const std::map<int, std::string>& voices, const std::string& clip) {
    // 0 can stand for no match because the rig's Voices leaves out id 0. Several matches give 0
    // too, so doubled music fails the same checks as missing music.
    int found = 0;
    for (auto& [id, name] : voices)
        if (name == clip) {
            if (found) return 0;
            found = id;
        }
    return found;
}

class BgmManager : public AudioRig {};

TEST_F(BgmManager, TheLoadedScenePicksItsSetAndAReloadOrASceneWithoutASetKeepsTheMusic) {
    bgms = {Set("Menu", {"menu"}), Set("Game", {"game_1"})};
    Boot("Menu");
    EXPECT_EQ(Sounding("menu"), 1) << "the first scene counts as a scene change";

    Load("Game");
    const int game = VoiceOf(Voices(), "game_1");
    ASSERT_NE(game, 0);
    EXPECT_EQ(Sounding("menu"), 0);

    Load("Game");
    EXPECT_EQ(VoiceOf(Voices(), "game_1"), game) << "reloading the scene does not restart its music";
    Load("Quiet");
    EXPECT_EQ(VoiceOf(Voices(), "game_1"), game) << "a scene without a set keeps what plays";

    Load("Menu");
    EXPECT_EQ(Sounding("game_1"), 0);
    EXPECT_EQ(Sounding("menu"), 1);
}

TEST_F(BgmManager, OnceAGlobalSetPlaysNoSceneReplacesIt) {
    // The global set is listed before the one for Game, yet Menu still starts with its own set;
    // the global one comes in at Quiet, which has none.
    bgms = {Set("Menu", {"menu"}), Set("", {"global"}, true), Set("Game", {"game_1"})};
    Boot("Menu");
    EXPECT_EQ(Sounding("menu"), 1);
    Load("Quiet");
    const int global = VoiceOf(Voices(), "global");
    ASSERT_NE(global, 0) << "the global set serves a scene without its own";
    for (const char* scene : {"Game", "Menu", "Game"}) {
        Load(scene);
        EXPECT_EQ(VoiceOf(Voices(), "global"), global) << scene;
        EXPECT_EQ(Voices().size(), 1u) << scene;
    }
}

TEST_F(BgmManager, TheTracksOfASetPlayInTurnWithoutEnd) {
    bgms = {Set("Game", {"game_1", "game_2", "game_3"})};
    Boot("Game");
    EXPECT_EQ(Sounding("game_1"), 1);
    // 50 frames are 6.25 seconds, room for five more starts. game_1 already sounds, so StartsOver
    // leaves it out and the list begins with game_2.
    const auto starts = StartsOver(50);  // one-second tracks
    ASSERT_GE(starts.size(), 5u);
    EXPECT_EQ(Names(starts.begin(), starts.begin() + 5),
              (Names{"game_2", "game_3", "game_1", "game_2", "game_3"}));
    EXPECT_LE(Voices().size(), 1u) << "one track at a time";
}

TEST_F(BgmManager, ATrackWithoutAClipIsSkippedInSilence) {
    bgms = {Set("Menu", {"menu"}), Set("Game", {"ghost", "game_2"})};
    Boot("Menu");
    Load("Game");
    EXPECT_TRUE(Voices().empty()) << "the menu music does not carry on in place of the missing track";
    // 30 frames are 3.75 seconds. Seeing game_2 twice in a row shows that the turn went past the
    // missing track again after wrapping round.
    const auto starts = StartsOver(30);
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(Names(starts.begin(), starts.begin() + 2), (Names{"game_2", "game_2"}));
}

TEST_F(BgmManager, NothingPlaysUntilASceneWithASetIsLoaded) {
    bgms = {Set("Game", {"game_1"})};
    Boot("Menu");
    Step(20);
    EXPECT_TRUE(Voices().empty());
    Load("Game");
    EXPECT_EQ(Sounding("game_1"), 1);
}

TEST_F(BgmManager, MusicIsSilentUntilItsVolumeIsSetAndFollowsItAtOnce) {
    bgms = {Set("Menu", {"menu"})};
    Boot("Menu");
    // VolumeOf gives -1 when the clip is not playing, so 0 here means that the music runs but is
    // silent.
    EXPECT_EQ(VolumeOf("menu"), 0.0f);
    Bgm().SetVolume(1);
    EXPECT_EQ(VolumeOf("menu"), 1.0f);
    EXPECT_EQ(Bgm().Volume(), 1.0f);
    // Used just to pass time: 20 frames are 2.5 seconds, longer than the two-second clip, so the
    // set has come round to its next turn.
    StartsOver(20);
    EXPECT_EQ(VolumeOf("menu"), 1.0f) << "the next turn of the set keeps the volume";
}

}  // namespace
