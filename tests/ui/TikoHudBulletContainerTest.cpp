#include "ui/TikoHudBulletContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudRig.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "ui/TikoHudBullet.h"

namespace {

using HudRig::kDt;
using Platform::Node;
using Platform::Vec3;
using Tiko::TikoHudBullet;
using Tiko::TikoHudBulletContainer;

// Six stars in a row on the overlay canvas, 100 pixels apart, each an empty picture with the filled
// one over it. Every star fills in a quarter of a second and sparkles.
class BulletContainerTest : public HudRig::HudScene {
  protected:
    // The bullet template must be set before InitContainer, which makes the six bullets from it.
    // Reset then hides them all, so each test begins with its own Show.
    BulletContainerTest() {
        Node& row = canvas->CreateChild("stars");
        row.AddComponent<Platform::UIRect>();
        container = &row.AddComponent<TikoHudBulletContainer>();
        // Runs once per bullet; the counter places them at x 0, 100, up to 500. The filled picture
        // is a child of its own, so it can be hidden while the empty one stays visible.
        container->bulletTemplate = {"star", [this](Node& n) {
                                         n.AddComponent<Platform::UIRect>().SetAnchoredPosition(
                                             {100.0f * static_cast<float>(made++), 0});
                                         n.AddComponent<Platform::Image>();
                                         Node& filled = n.CreateChild("filled");
                                         auto& img = filled.AddComponent<Platform::Image>();
                                         n.AddComponent<TikoHudBullet>().imgFilled = &img;
                                     }};
        // A quarter of a second is exactly four frames of kDt, so each frame moves alpha by 0.25.
        container->durationFill = 0.25f;
        container->particleFill = "sparkle";
        container->OnFull += [this] { ++fulls; };
        container->InitContainer(*starter, 6).Reset();
    }

    // Stepping the app does not advance the fades; the container's owner has to pass the time on
    // with UpdateContainer.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.Step(kDt);
            container->UpdateContainer(kDt);
        }
    }
    TikoHudBullet& Bullet(int i) const { return *container->Bullets()[static_cast<std::size_t>(i)]; }
    Platform::Image& Filled(int i) const { return *Bullet(i).imgFilled; }
    bool FilledShown(int i) const { return Filled(i).GetNode().ActiveSelf(); }
    std::vector<bool> FilledStates() const {
        std::vector<bool> states;
        for (TikoHudBullet* b : container->Bullets()) states.push_back(b->IsFilled());
        return states;
    }
    // The pool keeps its idle effects as inactive children, so the active ones are the sparkles
    // now playing.
    std::vector<Vec3> Sparkles() const {
        std::vector<Vec3> at;
        for (auto& child : pool->GetNode().Children())
            if (child->ActiveSelf()) at.push_back(child->Position());
        return at;
    }

    TikoHudBulletContainer* container = nullptr;
    int made = 0;
    int fulls = 0;
};

}  // namespace

TEST_F(BulletContainerTest, FiveShownBulletsFillFromTheLastToTheFirstAndTheFifthFillRaisesOnFull) {
    ASSERT_EQ(container->Bullets().size(), 6u);
    container->Show(5);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Bullet(i).GetNode().ActiveSelf(), i < 5) << "bullet " << i;

    for (int fill = 0; fill < 5; ++fill) {
        EXPECT_EQ(fulls, 0);
        // The five shown bullets have indices 0 to 4, and the fill goes 4, 3, 2, 1, 0. The hidden
        // sixth is skipped and does not hold back OnFull.
        container->FillLast(true);
        EXPECT_TRUE(Bullet(4 - fill).IsFilled());
        EXPECT_TRUE(FilledShown(4 - fill));
    }
    EXPECT_EQ(fulls, 1);
    EXPECT_TRUE(container->IsFull());
    container->FillLast(true);
    EXPECT_EQ(fulls, 2) << "told again while full";

    // Emptying undoes the latest fill: with 0 to 4 filled it takes 0, then 1. The next fill goes
    // to 1 again, the highest empty index among the shown ones.
    container->FillLast(false);
    EXPECT_EQ(FilledStates(), (std::vector<bool>{false, true, true, true, true, false}))
        << "the bullet filled last, the first one, empties";
    EXPECT_FALSE(container->IsFull());
    container->FillLast(false);
    EXPECT_EQ(FilledStates(), (std::vector<bool>{false, false, true, true, true, false}));
    container->FillLast(true);
    EXPECT_EQ(FilledStates(), (std::vector<bool>{false, true, true, true, true, false}))
        << "an emptied bullet is the next to fill";
    // Bullet 0 is still empty after the refill, so OnFull is not raised a third time.
    EXPECT_EQ(fulls, 2);
}

TEST_F(BulletContainerTest, TheFilledLookFadesInLinearlyAndOutUntilItIsHidden) {
    container->Show(3);
    container->FillLast(true);
    EXPECT_TRUE(FilledShown(2));
    // The picture is switched on as soon as the fill starts but is still fully transparent; two
    // frames later it is at 0.125 / 0.25 = 0.5.
    EXPECT_FLOAT_EQ(Filled(2).color.a, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(Filled(2).color.a, 0.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(Filled(2).color.a, 1);
    EXPECT_TRUE(FilledShown(2));

    container->FillLast(false);
    // The picture has to stay active while it fades out, or the fade would not be seen.
    EXPECT_TRUE(FilledShown(2));
    Frames(1);
    EXPECT_FLOAT_EQ(Filled(2).color.a, 0.75f);
    Frames(4);
    EXPECT_FLOAT_EQ(Filled(2).color.a, 0);
    EXPECT_FALSE(FilledShown(2)) << "hidden once it has faded out";

    container->FillLast(true);
    Frames(5);
    // Hiding a single bullet clears its filled look directly, with no frames in between.
    Bullet(2).Show(false);
    EXPECT_FALSE(Bullet(2).GetNode().ActiveSelf());
    EXPECT_EQ(Filled(2).color.a, 0) << "a hidden bullet comes back empty-looking";
}

TEST_F(BulletContainerTest, EachFillSparklesWhereTheBulletIs) {
    container->Show(3);
    container->FillLast(true);
    const Vec3 bullet = Bullet(2).GetNode().Position();
    const std::vector<Vec3> at = Sparkles();
    ASSERT_EQ(at.size(), 1u);
    EXPECT_FLOAT_EQ(at[0].x, bullet.x);
    EXPECT_FLOAT_EQ(at[0].y, bullet.y);
    // The third bullet stands 2 * 100 pixels from the first, so a sparkle played at the row's own
    // position would fail the checks above.
    EXPECT_FLOAT_EQ(bullet.x - Bullet(0).GetNode().Position().x, 200) << "not merely the row's origin";

    // No frame passes in this test, so the first sparkle is still active and a new one would raise
    // the count to 2.
    container->FillLast(false);
    EXPECT_EQ(Sparkles().size(), 1u) << "emptying does not sparkle";
    // An empty effect id turns the sparkle off while the fill itself goes on.
    container->particleFill.clear();
    container->FillLast(true);
    EXPECT_EQ(Sparkles().size(), 1u);
}

TEST_F(BulletContainerTest, ResetHidesAndEmptiesEveryBulletAtOnceEvenMidFade) {
    container->Show(4);
    container->FillLast(true);
    container->FillLast(true);
    // One frame leaves bullets 3 and 2 partly faded in, so Reset has running fades to stop.
    Frames(1);
    container->Reset();
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(Bullet(i).GetNode().ActiveSelf()) << "bullet " << i;
        EXPECT_FALSE(FilledShown(i)) << "bullet " << i;
        EXPECT_EQ(Filled(i).color.a, 0) << "bullet " << i;
    }
    // Five frames outlast the 0.25 s fade; one that had survived the Reset would have brought
    // alpha back up.
    Frames(5);
    EXPECT_EQ(Filled(3).color.a, 0) << "the fade that was running is gone";
    EXPECT_FALSE(container->IsFull());

    container->Show(3);
    container->FillLast(true);
    container->FillLast(true);
    container->FillLast(true);
    EXPECT_EQ(FilledStates(), (std::vector<bool>{true, true, true, false, false, false}));
    // The two fills before the Reset are forgotten: three fresh fills are needed for three shown
    // bullets, and they raise OnFull once.
    EXPECT_EQ(fulls, 1);
}

TEST_F(BulletContainerTest, EmptyingWithNothingFilledAndShowingMoreThanWereMadeAreHarmless) {
    container->FillLast(false);
    // Asking for ten shows the six that exist, and six fills then count as full rather than
    // waiting for ten.
    container->Show(10);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Bullet(i).GetNode().ActiveSelf());
    for (int i = 0; i < 6; ++i) container->FillLast(true);
    EXPECT_EQ(fulls, 1);
    EXPECT_EQ(FilledStates(), std::vector<bool>(6, true));
}
