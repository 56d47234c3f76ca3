/*
 * Checks the talking panda in the menu and the kitchen against the shipped data: its lines,
 * pictures, voices and poses, how it moves while it talks or waits, and the bowl's idle hop. The
 * fixture works on the real scenes, and tests advance time by frames, 32 to the second. A line is
 * asked for through the game controller or the talking panda, and the balloon, the voice and the
 * pose of the ZeliPanda then change together. The panda is looked up again after another scene is
 * loaded, since each scene has its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "food/TikoFoodGameBowl.h"
#include "icecream/ZeliGamePageDecorate.h"
#include "icecream/ZeliGamePageFreezing.h"
#include "icecream/ZeliGamePageMixing.h"
#include "icecream/ZeliGameTalkingPanda.h"
#include "icecream/ZeliIdleHop.h"
#include "icecream/ZeliMenuController.h"
#include "icecream/ZeliPanda.h"
#include "icecream/ZeliPandaLines.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "scenes/SceneRig.h"

namespace {

using Tiko::IceCream::ZeliGameTalkingPanda;
using Tiko::IceCream::ZeliPanda;
using Tiko::IceCream::ZeliPandaPose;

/// The panda in the real menu and kitchen, with the baked assets and the shipped lines.
class Panda : public SceneTest::IceCreamRig {
  protected:
    static std::filesystem::path Baked() {
        // EXPECT is used because a function returning a value cannot hold an ASSERT; the check on
        // the way out then keeps a path from being built from a null pointer.
        const char* baked = std::getenv("ICECREAM_ASSETS");
        EXPECT_NE(baked, nullptr) << "run through ctest, which points ICECREAM_ASSETS at the baked assets";
        return baked ? baked : "";
    }
    ZeliGameTalkingPanda& Talking() const { return *Find<ZeliGameTalkingPanda>(true); }
    ZeliPanda& ThePanda() const { return *Find<ZeliPanda>(true); }
    // Entries with id 0 do not count as sounding, whatever clip they name.
    bool Sounding(const std::string& clip) const {
        const auto voices = sound->Voices();
        return std::any_of(voices.begin(), voices.end(),
                           [&](const auto& v) { return v.id != 0 && v.clip == clip; });
    }
};

TEST_F(Panda, EveryLineItCanSayHasAPictureAVoiceAndItsWordsInEveryLanguage) {
    const auto shipped = nlohmann::json::parse(SceneTest::ReadFile(Baked() / "data/panda.json"));
    const auto lines = Tiko::IceCream::ParsePandaLines(shipped.dump());
    // The parser's result is held against the raw entries of the same file, so a line it drops
    // shows as a smaller count.
    ASSERT_EQ(lines.size(), shipped["lines"].size()) << "no shipped line lacks a picture, a voice or a pose";
    ASSERT_GE(lines.size(), 10u);

    std::vector<nlohmann::json> locales;
    for (const auto& file : std::filesystem::directory_iterator(Baked() / "locale"))
        locales.push_back(nlohmann::json::parse(SceneTest::ReadFile(file.path())));
    // Every entry in the folder is read as a language, so adding one means changing this number
    // too.
    ASSERT_EQ(locales.size(), 8u);
    for (const auto& line : lines) {
        EXPECT_NE(Platform::Resources::LoadSprite(line.picture), nullptr) << line.key << ": " << line.picture;
        const auto voice = Platform::Resources::LoadClip("audio/sfx/" + line.voice);
        // Stops here on a missing clip, since the next checks read its length.
        ASSERT_NE(voice, nullptr) << line.key << ": " << line.voice;
        EXPECT_GT(voice->length, 0.3f) << "a few syllables";
        EXPECT_LT(voice->length, 2.0f) << "a few syllables";
        for (const auto& locale : locales) {
            const auto& texts = locale["texts"];
            EXPECT_TRUE(
                std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t["key"] == line.key; }))
                << line.key << " in " << locale["lang"];
        }
    }

    // Every key the scenes have it say is one of those lines.
    Load("Menu");
    auto* menu = Find<Tiko::IceCream::ZeliMenuController>();
    ASSERT_NE(menu->talkingPanda, nullptr);
    EXPECT_NE(menu->talkingPanda->Line(menu->locHelloId), nullptr) << menu->locHelloId;
    StartGame("make", 2);
    auto* mixing = Find<Tiko::IceCream::ZeliGamePageMixing>(true);
    auto* freezing = Find<Tiko::IceCream::ZeliGamePageFreezing>(true);
    auto* decorate = Find<Tiko::IceCream::ZeliGamePageDecorate>(true);
    ASSERT_EQ(Gc().talkingPanda, decorate->talkingPanda);
    // The keys are read from the pages themselves, but the list is kept by hand: a page that gains
    // another line needs an entry here.
    for (const std::string& key : {mixing->locWellDoneId, freezing->locRecipeId, freezing->locNoRecipeId,
                                   decorate->locChooseFlavorId, decorate->locTapToEatId})
        EXPECT_NE(Talking().Line(key), nullptr) << key;
}

TEST_F(Panda, TheKitchensPandaIsTheMenusRedPandaInEveryPose) {
    Load("Menu");
    ZeliPanda& menuPanda = ThePanda();
    ASSERT_NE(menuPanda.sr, nullptr);
    EXPECT_EQ(menuPanda.sr, Named("RedPanda").GetComponent<Platform::SpriteRenderer>())
        << "the fly-in's picture";
    // Names are copied out as strings, so they can still be compared once the kitchen scene has
    // taken the menu's place.
    std::vector<std::string> menuPictures;
    for (ZeliPandaPose pose : ZeliPanda::kPoses) {
        menuPanda.SetPose(pose);
        menuPictures.push_back(menuPanda.sr->sprite->name);
    }

    StartGame("decorate", 2);
    ZeliPanda& kitchenPanda = ThePanda();
    ASSERT_NE(kitchenPanda.image, nullptr);
    std::vector<std::string> kitchenPictures;
    for (ZeliPandaPose pose : ZeliPanda::kPoses) {
        kitchenPanda.SetPose(pose);
        kitchenPictures.push_back(kitchenPanda.image->sprite->name);
    }
    EXPECT_EQ(kitchenPictures, menuPictures);
    EXPECT_EQ(menuPictures, (std::vector<std::string>{"panda/wave", "panda/point", "panda/cheer",
                                                      "panda/taste", "panda/surprise"}));
    for (ZeliPandaPose pose : ZeliPanda::kPoses)
        EXPECT_EQ(ZeliPanda::PoseFromName(ZeliPanda::PoseName(pose)), pose);
    EXPECT_FALSE(ZeliPanda::PoseFromName("dance"));
    // An unknown name is refused and changes nothing: Surprise is the last pose the loop above
    // set.
    EXPECT_FALSE(kitchenPanda.SetPose("dance"));
    EXPECT_EQ(kitchenPanda.Pose(), ZeliPandaPose::Surprise);
}

TEST_F(Panda, ALineShowsItsPicturePlaysItsVoiceAndTheMouthMovesWithIt) {
    StartGame("decorate", 2);
    ZeliGameTalkingPanda& talking = Talking();
    ZeliPanda& panda = ThePanda();
    EXPECT_FALSE(talking.Say("no_such_line"));
    EXPECT_FALSE(talking.IsShowing());

    ASSERT_TRUE(Gc().Say("tap_to_eat"));
    EXPECT_TRUE(talking.IsShowing());
    EXPECT_EQ(talking.txtDialog->text, "Tap to eat it!");
    EXPECT_TRUE(talking.bubble->ActiveSelf());
    EXPECT_TRUE(talking.imgPicture->GetNode().ActiveSelf());
    EXPECT_EQ(talking.imgPicture->sprite->name, "ui/bubble/tap_icecream");
    EXPECT_TRUE(Sounding("panda_tap_to_eat"));
    // Point is also the rest pose, so it is the cheer further down that shows the pose changing
    // and coming back.
    EXPECT_EQ(panda.Pose(), ZeliPandaPose::Point);
    EXPECT_FALSE(talking.Say("hint_well_done")) << "one line at a time";

    // The mouth opens and shuts while the voice sounds.
    int changes = 0;
    bool open = panda.mouth->ActiveSelf();
    while (Sounding("panda_tap_to_eat")) {
        Frames(1);
        // Counts each change between open and shut and remembers the new state. Shut, open, shut,
        // open, shut makes 4, the least that passes.
        if (panda.mouth->ActiveSelf() != open) ++changes, open = !open;
    }
    EXPECT_GE(changes, 4);
    Frames(2);
    EXPECT_FALSE(panda.mouth->ActiveSelf()) << "shut once the voice ends";
    ASSERT_TRUE(Until([&] { return !talking.IsShowing(); }, 200));

    // Over a panel the panda cheers with its pose and voice, without the balloon.
    ASSERT_TRUE(Gc().Cheer("verdict_fantastic"));
    EXPECT_TRUE(talking.IsShowing());
    EXPECT_FALSE(talking.bubble->ActiveSelf());
    EXPECT_EQ(panda.Pose(), ZeliPandaPose::Cheer);
    EXPECT_TRUE(Sounding("panda_fantastic"));
    ASSERT_TRUE(Until([&] { return !talking.IsShowing(); }, 200));
    EXPECT_EQ(panda.Pose(), ZeliPandaPose::Point) << "back to its rest pose";
}

TEST_F(Panda, WhileItWaitsItBlinksNowAndThenAndLeansFromSideToSide) {
    Load("Menu");
    ZeliPanda& menuPanda = ThePanda();
    int blinks = 0;
    int longest = 0, shut = 0;
    for (int i = 0; i < 12 * 32; ++i) {  // twelve seconds
        Frames(1);
        if (menuPanda.eyelids->ActiveSelf()) {
            // Only the first shut frame in a row counts as a blink, while shut goes on counting:
            // eyes closed for 3 frames add one blink and bring longest to at least 3.
            if (shut++ == 0) ++blinks;
        } else {
            shut = 0;
        }
        longest = std::max(longest, shut);
    }
    EXPECT_GE(blinks, 2);
    EXPECT_LE(blinks, 6) << "now and then, not all the time";
    EXPECT_LE(longest, 8) << "a blink is a blink: a quarter of a second at most";

    // Tasting, the eyes are closed already: no blink on top.
    menuPanda.SetPose(ZeliPandaPose::Taste);
    for (int i = 0; i < 8 * 32; ++i) {
        Frames(1);
        ASSERT_FALSE(menuPanda.eyelids->ActiveSelf());
    }

    // The kitchen's panda leans while it talks.
    StartGame("decorate", 2);
    ZeliPanda& kitchenPanda = ThePanda();
    ASSERT_GT(kitchenPanda.shift, 0);
    ASSERT_TRUE(Gc().Say("hint_add_toppings"));
    std::set<int> xs;
    for (int i = 0; i < 3 * 32; ++i) {
        Frames(1);
        // Tenths of a unit, rounded to whole numbers: x = 1.26 is stored as 13. The set keeps them
        // sorted, so its first and last entries are the two ends of the sway.
        xs.insert(static_cast<int>(std::lround(kitchenPanda.GetNode().LocalPosition().x * 10)));
    }
    EXPECT_GT(*xs.rbegin() - *xs.begin(), 30) << "more than three units from side to side";
    // Twice shift is the whole way from side to side, times 10 for tenths, and 1 more for
    // rounding: a shift of 2 allows 41.
    EXPECT_LE(*xs.rbegin() - *xs.begin(), static_cast<int>(20 * kitchenPanda.shift) + 1);
}

}  // namespace

namespace {

TEST_F(Panda, AChildIdleAtAStepHearsThePandaSayWhatToDo) {
    StartGame("make", 2);
    ZeliGameTalkingPanda& talking = Talking();
    // No input is sent in this test, so the wait itself has to bring the line.
    ASSERT_TRUE(Until([&] { return talking.IsShowing(); }, 12 * 32)) << "within the hint's wait";
    EXPECT_EQ(talking.txtDialog->text, "Pour it all in!");
    EXPECT_EQ(talking.imgPicture->sprite->name, "ui/bubble/pour");
    EXPECT_TRUE(Sounding("panda_pour"));
    // Idle on, the hand comes back, but the panda does not nag.
    ASSERT_TRUE(Until([&] { return !talking.IsShowing(); }, 5 * 32));
    // 20 s more, well beyond the 12 s within which the first line came.
    Frames(20 * 32);
    EXPECT_FALSE(talking.IsShowing());
}

}  // namespace

namespace {

TEST_F(Panda, TheBowlHopsNowAndThenWhileTheChildWaitsAndThenStandsWhereItStood) {
    StartGame("make", 2);
    auto& bowl = *Find<Tiko::IceCream::ZeliGamePageMixing>(true)->bowl;
    auto& hop = *bowl.GetNode().GetComponent<Tiko::IceCream::ZeliIdleHop>();
    ASSERT_TRUE(Until([&] { return hop.IsHopping(); }, 10 * 32));
    // Read on the frame that first reports the hop, before the bowl has risen; a height taken
    // later would break the exact comparison after the loop.
    const float rest = bowl.GetNode().LocalPosition().y;
    float highest = rest;
    while (hop.IsHopping()) {
        Frames(1);
        highest = std::max(highest, bowl.GetNode().LocalPosition().y);
    }
    EXPECT_GT(highest - rest, 0.08f);
    EXPECT_FLOAT_EQ(bowl.GetNode().LocalPosition().y, rest) << "back exactly where it stood";
    ASSERT_TRUE(Until([&] { return hop.IsHopping(); }, 6 * 32)) << "and again while the child waits";

    // A finger on the screen: no more hops while it rests there.
    ASSERT_TRUE(Until([&] { return !hop.IsHopping(); }));
    app->QueuePointerDown(0, {5, 5});
    // 8 s is longer than the 6 s within which another hop was due just now, so a hop held back by
    // the resting finger is told apart from one that is merely late.
    Frames(8 * 32);
    EXPECT_FALSE(hop.IsHopping());
    EXPECT_FLOAT_EQ(bowl.GetNode().LocalPosition().y, rest);
    app->QueuePointerUp(0, {5, 5});
    Frames(1);
}

}  // namespace
