/*
 * Plays the mixing of cream through simulated fingers: a flavour is tapped, the mixer is enabled,
 * grabbed, stirred round the bowl and let go. The tests read progress from the fading pictures,
 * where the raw flavour loses the opacity that the layer on top gains, and from the time mixed so
 * far. A layer needs two seconds of movement and is reported when the finger lifts after that. The
 * rig from CreamRig.h supplies the scene and the finger helpers, and the fixture here adds the
 * usual preparation and a record of finished layers.
 */
#include "icecream/ZeliGameCreamIngredMixable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "icecream/CreamRig.h"

namespace {

using CreamTest::CreamRig;
using CreamTest::kCreamPos;
using CreamTest::kHidePos;
using Platform::Vec2;

/// One frame of mixing, of the two seconds a layer takes, as the layer's fade shows it.
constexpr float kFrameShare = 1.0f / 64;

class Mixable : public CreamRig {
  protected:
    /// A flavour chosen and the mixer let loose in the bowl, as after the Next button.
    void Ready(const std::string& flavour = "mango") {
        // The flavour comes first, since its tap prepares the layer that the mixer will work on.
        TapFlavour(flavour);
        Cream().IsEnabled.Next(true);
        Step(10);  // the raw flavour has landed
    }
    // The list is held by reference while the subscription lives in the fixture, so the list has
    // to outlast the last layer finished in the test.
    void Finished(std::vector<int>& into) {
        _sub = Cream().OnMixingDone += [&into](int idx) { into.push_back(idx); };
    }

    Velto::ScopedSubscription _sub;
};

TEST_F(Mixable, ChoosingDropsTheRawFlavourAndPreparesItsLayer) {
    TapFlavour("mango");
    EXPECT_TRUE(Raw().GetNode().ActiveSelf());
    // The resting place is half a unit above kCreamPos; one frame after the tap the flavour is
    // still more than two units higher and nearly transparent.
    EXPECT_GT(Raw().GetNode().Position().y, kCreamPos.y + 0.5f + 2) << "it falls from above the bowl";
    EXPECT_LT(Raw().color.a, 0.2f);
    // The sound belongs to the landing, not to the tap: none yet, one after ten more frames.
    EXPECT_EQ(Played("plop"), 0);
    Step(10);
    EXPECT_FLOAT_EQ(Raw().GetNode().Position().y, kCreamPos.y + 0.5f);
    EXPECT_FLOAT_EQ(Raw().color.a, 1);
    EXPECT_EQ(Played("plop"), 1);
    EXPECT_EQ(Playing("raw"), 1);

    // Changing one's mind before mixing: the new flavour falls in and takes the first layer.
    TapFlavour("mint");
    EXPECT_EQ(Cream().CurSelectedId(), "mint");
    EXPECT_EQ(Raw().sprite->name, "cream_mix/mint");
    ASSERT_TRUE(Layer(0)->GetNode().ActiveSelf());
    // The picture's name ends in the layer's number counted from one, so layer 0 uses mint_mix_1.
    EXPECT_EQ(Layer(0)->sprite->name, "cream_mix/mint_mix_1");
    // The layer is active but transparent, ready to fade in with the first frame of mixing.
    EXPECT_FLOAT_EQ(Layer(0)->color.a, 0);
    EXPECT_FALSE(Layer(1)->GetNode().ActiveSelf());
}

TEST_F(Mixable, AFlavourWithoutMixedPicturesKeepsTheLayerItHad) {
    TapFlavour("mango");
    // The raw picture changes to lemon, while layer 0 keeps mango's picture because lemon has none
    // to replace it.
    TapFlavour("lemon");
    EXPECT_EQ(Raw().sprite->name, "cream_mix/lemon");
    EXPECT_EQ(Layer(0)->sprite->name, "cream_mix/mango_mix_1");
}

TEST_F(Mixable, OneAndAHalfSecondsThenHalfASecondFinishTheLayerOnTheSecondDrag) {
    std::vector<int> finished;
    Finished(finished);
    Ready();
    GrabMixer();
    Stir(47);  // with the frame that began the drag: 1.5 s
    EXPECT_FLOAT_EQ(MixedSeconds(), 1.5f);
    // The raw flavour fades against the time mixed: 1 - 1.5 / 2 = 0.25.
    EXPECT_NEAR(Raw().color.a, 0.25f, 1e-5f);
    Release();
    EXPECT_FALSE(Cream().IsCurrentDone());
    EXPECT_TRUE(finished.empty());
    Step(20);
    EXPECT_FLOAT_EQ(MixedSeconds(), 1.5f) << "the time is kept while the mixer rests";

    GrabMixer();
    // The new grab counts as a frame too, so 16 frames add 0.5 s and land exactly on 2.0, which
    // does not yet end the layer.
    Stir(15);
    EXPECT_FLOAT_EQ(MixedSeconds(), 2.0f);
    Stir(1);  // the frame past the two seconds ends the layer
    EXPECT_TRUE(Cream().IsCurrentDone());
    EXPECT_EQ(Played("sparkle"), 1);
    EXPECT_EQ(Playing("done"), 1);
    EXPECT_TRUE(finished.empty()) << "the layer is finished only when the finger lifts";
    // Stirring on after the end leaves the opacities at their limits, 1 and 0.
    Stir(10);
    EXPECT_FLOAT_EQ(Layer(0)->color.a, 1);
    EXPECT_FLOAT_EQ(Raw().color.a, 0);

    Release();
    EXPECT_EQ(finished, std::vector<int>{0});
    // Lifting the finger reports layer 0 and moves on to layer 1, so the cream as a whole is not
    // done yet.
    EXPECT_EQ(Cream().CurMixableIndex(), 1);
    EXPECT_FALSE(Cream().IsDone.Value());
    EXPECT_TRUE(Cream().IsMixerFlying());
    Step(10);
    EXPECT_EQ(Mixer().GetNode().Position().XY(), kHidePos);
}

TEST_F(Mixable, HoldingTheMixerStillDoesNotMix) {
    Ready();
    GrabMixer();
    const Vec2 held = Mixer().GetNode().Position().XY();
    Step(60);
    // One share comes from the frame that began the drag; the 60 frames without movement add
    // nothing.
    EXPECT_FLOAT_EQ(Layer(0)->color.a, kFrameShare);
    EXPECT_EQ(Mixer().GetNode().Position().XY(), held);
    EXPECT_TRUE(Cream().IsFocus());
}

// A fast mouse sends several moves a frame; a finger that moves every frame mixes just as fast.
class MovesPerFrame : public Mixable, public ::testing::WithParamInterface<int> {};

TEST_P(MovesPerFrame, MixOneFramesTimePerFrame) {
    Ready();
    GrabMixer();
    // The grab's frame and 31 more make 32 shares, an opacity of 0.5, whether a frame carries one
    // move or four.
    Stir(31, 0, GetParam());
    EXPECT_FLOAT_EQ(Layer(0)->color.a, 32 * kFrameShare);
}

INSTANTIATE_TEST_SUITE_P(Mouse, MovesPerFrame, ::testing::Values(1, 4),
                         [](const auto& i) { return "Moves" + std::to_string(i.param); });

TEST_F(Mixable, ASecondFingerNeitherSpeedsMixingUpNorTakesTheMixer) {
    std::vector<int> finished;
    Finished(finished);
    Ready();
    GrabMixer(0);
    // This finger lands to the left of the bowl's centre while the first still holds the mixer.
    GrabMixer(1, kCreamPos + Vec2{-2, 0.5f});
    // Both fingers go round: still one frame's time per frame, and the mixer follows the first.
    for (int f = 0; f < 20; ++f) {
        Move(kCreamPos + Vec2{1, 0.1f * static_cast<float>(f)}, 0);
        Move(kCreamPos + Vec2{-2, -0.1f * static_cast<float>(f)}, 1);
        Step();
    }
    // The first grab gives one share and the loop 20; the second finger's grab and moves give
    // none.
    EXPECT_FLOAT_EQ(Layer(0)->color.a, 21 * kFrameShare);
    EXPECT_NEAR(Mixer().GetNode().Position().x, kCreamPos.x + 1, 1e-3f);

    // The second finger lifting leaves the first one mixing.
    Release(1);
    EXPECT_TRUE(Cream().IsFocus());
    // 21 + 50 = 71 frames, more than the 64 a layer needs.
    Stir(50);
    EXPECT_TRUE(Cream().IsCurrentDone());
    EXPECT_TRUE(finished.empty());
    Release(0);
    EXPECT_EQ(finished, std::vector<int>{0});
}

TEST_F(Mixable, TheMixerIsDeadUntilEnabled) {
    TapFlavour("mango");
    Step(10);
    // The collider is switched with IsEnabled, so a finger has nothing to grab before that.
    EXPECT_FALSE(Cream().GetComponent<Platform::BoxCollider2D>()->IsEnabled());
    GrabMixer();
    Stir(20);
    EXPECT_FALSE(Cream().IsFocus());
    EXPECT_FLOAT_EQ(Layer(0)->color.a, 0);
    EXPECT_EQ(Mixer().GetNode().Position().XY(), kHidePos);
    Release();

    Cream().IsEnabled.Next(true);
    EXPECT_TRUE(Cream().GetComponent<Platform::BoxCollider2D>()->IsEnabled());
}

TEST_F(Mixable, HoldingTheMixerShowsTheMixingLookAndItsEffect) {
    Ready();
    GrabMixer();
    EXPECT_EQ(Raw().material, Platform::Material::Mixing);
    EXPECT_EQ(Layer(0)->material, Platform::Material::Mixing);
    // The second layer takes the mixing material as well, although its turn has not come.
    EXPECT_EQ(Layer(1)->material, Platform::Material::Mixing);
    EXPECT_EQ(Playing("mixing"), 1);
    EXPECT_EQ(Played("whirr"), 1);
    Stir(5);
    EXPECT_EQ(Played("whirr"), 1) << "the motor sound is not started over while it plays";
    EXPECT_LT(Layer(0)->GetNode().LocalRotation(), 0) << "the cream turns while mixed";
    Release();
    EXPECT_EQ(Raw().material, Platform::Material::Normal);
    EXPECT_EQ(Layer(0)->material, Platform::Material::Normal);
    EXPECT_EQ(Playing("mixing"), 0);
}

TEST_F(Mixable, TheLastLayerMakesItDoneAndLaterChoicesAreIgnored) {
    std::vector<int> finished;
    Finished(finished);
    for (const char* flavour : {"mango", "cherry"}) {
        // The first pass finds no flavour selected and uses slot 1; the second finds mango and
        // uses slot 2, so that cherry is added instead of replacing it.
        Gc().CurSelectedCreamIngred.Next(Gc().SelectedCreamIngreds.empty() ? 1 : 2);
        Ready(flavour);
        GrabMixer();
        // With the grab's frame this makes 71, past the 64 needed, so the release reports the
        // layer.
        Stir(70);
        Release();
    }
    EXPECT_EQ(finished, (std::vector<int>{0, 1}));
    EXPECT_TRUE(Cream().IsDone.Value());
    EXPECT_FALSE(Cream().CanDrag());
    EXPECT_EQ(Layer(0)->sprite->name, "cream_mix/mango_mix_1");
    EXPECT_EQ(Layer(1)->sprite->name, "cream_mix/cherry_mix_2");

    // A tap after the last layer leaves the cream's flavour as it was.
    TapFlavour("mint");
    EXPECT_EQ(Cream().CurSelectedId(), "cherry");
}

}  // namespace
