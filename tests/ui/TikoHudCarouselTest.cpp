#include "ui/TikoHudCarousel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HudRig.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/TikoHudCarouselItemBase.h"

namespace {

using HudRig::kDt;
using HudRig::Near;
using HudRig::SpriteOfUnits;
using Platform::Node;
using Platform::Vec2;
using Tiko::TikoHudCarousel;
using Tiko::TikoHudCarouselItemBase;

// Reports its taps through the carousel, as the game's items do.
class Card : public TikoHudCarouselItemBase {
  public:
    int taps = 0;
    void OnTap() override {
        ++taps;
        Controller()->OnTapItem(*this);
    }
};

// A carousel at the origin of 2 x 2 cards spaced 4 apart. Its collider covers the view, so every
// press lands on it.
class CarouselTest : public HudRig::HudScene {
  protected:
    // Kept apart from Init so that a test can alter the cards in between. The handlers are
    // connected here because the init events are raised during InitCarousel and would be missed
    // afterwards.
    TikoHudCarousel& Build(int count, int initIndex) {
        Node& root = app.GetWorld().CreateRoot("carousel");
        root.AddComponent<Platform::BoxCollider2D>().size = {40, 20};
        carousel = &root.AddComponent<TikoHudCarousel>();
        carousel->spacing = 4;
        carousel->initIndex = initIndex;
        for (int i = 0; i < count; ++i) {
            Node& n = root.CreateChild("card" + std::to_string(i));
            auto& renderer = n.AddComponent<Platform::SpriteRenderer>();
            renderer.sprite = SpriteOfUnits(2, 2);
            Card& card = n.AddComponent<Card>();
            card.id = "card" + std::to_string(i);
            card.boundRenderer = &renderer;
            cards.push_back(&card);
        }
        carousel->OnInitItem += [this](TikoHudCarouselItemBase& item) { log.push_back("init:" + item.id); };
        carousel->OnTapItem += [this](TikoHudCarouselItemBase& item) { log.push_back("tap:" + item.id); };
        carousel->OnDragStart += [this](const Platform::PointerEvent&) { log.push_back("dragstart"); };
        carousel->OnDragEnd += [this](const Platform::PointerEvent&) { log.push_back("dragend"); };
        carousel->OnDragging += [this](Vec2) { ++draggings; };
        return *carousel;
    }
    void Init() { carousel->InitCarousel(*starter, camera); }

    // The app's step does not move the cards; the slide gets its time from UpdateCarousel, as the
    // exact positions after a given number of frames show.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.Step(kDt);
            carousel->UpdateCarousel(kDt);
        }
    }
    // 0.2 seconds of snap end on the fourth sixteenth.
    void Settle() { Frames(4); }
    float X(int i) const { return cards[static_cast<std::size_t>(i)]->Position().x; }
    bool Shown(int i) const { return cards[static_cast<std::size_t>(i)]->GetNode().ActiveSelf(); }

    /// The shown cards, in order, at -4, 0 and 4; every other card hidden.
    ::testing::AssertionResult ShowsInPlace(const std::vector<int>& shown) const {
        // The order matters as well as the set: the indices are listed from left to right.
        if (carousel->ActiveIndices() != shown) return ::testing::AssertionFailure() << "other cards shown";
        for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
            const auto it = std::find(shown.begin(), shown.end(), i);
            if ((it != shown.end()) != Shown(i)) return ::testing::AssertionFailure() << "card " << i;
        }
        // With three cards the row starts at the previous card's slot, -4. With one or two it
        // starts at the current card in the middle, and a second card is expected at 4.
        const float first = shown.size() == 3 ? -4.0f : 0.0f;
        for (std::size_t k = 0; k < shown.size(); ++k)
            if (!Near(X(shown[k]), first + 4.0f * static_cast<float>(k)))
                return ::testing::AssertionFailure() << "card " << shown[k] << " at " << X(shown[k]);
        return ::testing::AssertionSuccess();
    }

    TikoHudCarousel* carousel = nullptr;
    std::vector<Card*> cards;
    std::vector<std::string> log;
    int draggings = 0;
};

// The drag is along x, negative to the left, and counts from where the drag begins rather than
// from the press. The shown cards are listed from left to right after the slide.
struct SwipeCase {
    const char* name;
    int start;
    float drag;
    int expected;
    std::vector<int> shown;
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

class CarouselSwipeTest : public CarouselTest, public ::testing::WithParamInterface<SwipeCase> {};

}  // namespace

TEST_F(CarouselTest, StartsOnTheInitialCardBetweenItsNeighboursWithEveryCardInitialised) {
    Build(4, 3);
    cards[1]->GetNode().SetActive(false);
    // Card 2 becomes the left neighbour, so its x goes from -9 to -4 while y 1 and z 3 must
    // survive.
    cards[2]->GetNode().SetPosition({-9, 1, 3});
    Init();
    EXPECT_EQ(log, (std::vector<std::string>{"init:card0", "init:card1", "init:card2", "init:card3"}))
        << "hidden cards are collected too";
    EXPECT_EQ(carousel->CurIndex(), 3);
    EXPECT_TRUE(ShowsInPlace({2, 3, 0})) << "in place at once, before any update";
    EXPECT_EQ(cards[2]->GetNode().Position().y, 1) << "only x is placed";
    EXPECT_EQ(cards[2]->GetNode().Position().z, 3);
    EXPECT_TRUE(carousel->CanTap());
}

TEST_P(CarouselSwipeTest, ASwipeBeyondTheMinimumBringsTheNeighbourInWrappingAround) {
    const SwipeCase& c = GetParam();
    Build(4, c.start);
    Init();
    // Nothing has been updated when the next checks run: the index changes on the release, before
    // the slide begins to move. A swipe that is too short slides as well, back into place, and
    // blocks taps meanwhile.
    Swipe({0, 0}, {c.drag, 0});
    EXPECT_EQ(carousel->CurIndex(), c.expected);
    EXPECT_TRUE(carousel->IsSnapping());
    EXPECT_FALSE(carousel->CanTap());
    Settle();
    EXPECT_TRUE(ShowsInPlace(c.shown));
    EXPECT_FALSE(carousel->IsSnapping());
}

// With four cards, left from 3 wraps to 0 and right from 0 wraps to 3. A drag of 1 turns the
// carousel while 0.5 and 0.75 do not.
INSTANTIATE_TEST_SUITE_P(Swipes, CarouselSwipeTest,
                         ::testing::Values(SwipeCase{"LeftFromTheLastShowsTheFirst", 3, -1, 0, {3, 0, 1}},
                                           SwipeCase{"RightFromTheFirstShowsTheLast", 0, 1, 3, {2, 3, 0}},
                                           SwipeCase{"LeftWithinTheMinimumStays", 1, -0.5f, 1, {0, 1, 2}},
                                           SwipeCase{"RightWithinTheMinimumStays", 1, 0.75f, 1, {0, 1, 2}}));

TEST_F(CarouselTest, TheWrappedInCardSlidesInFromTheRight) {
    Build(4, 3);
    Init();
    Down({0, 0});
    // The drag begins at -0.25, so the next move counts as -1.25 + 0.25 = -1. Card 3 goes from 0
    // to -1 and card 0 from 4 to 3.
    Move({-0.25f, 0});
    Move({-1.25f, 0});
    EXPECT_TRUE(Near(X(3), -1)) << "the shown cards follow the finger";
    EXPECT_TRUE(Near(X(0), 3));
    Up({-1.25f, 0});

    // Card 0 was let go at 3, so its new right neighbour is placed at 3 + 4 = 7 and all three
    // slide by the same -3. Card 2 would be two places to the left of the new current card and is
    // hidden.
    EXPECT_TRUE(Near(X(1), 7)) << "the card after the new one waits right next to it";
    EXPECT_FALSE(Shown(2));
    Frames(1);
    // Linear over 0.2 s: a sixteenth of a second is 5/16 of the way.
    EXPECT_TRUE(Near(X(0), 3 - 3 * 0.3125f));
    EXPECT_TRUE(Near(X(1), 7 - 3 * 0.3125f));
    EXPECT_TRUE(Near(X(3), -1 - 3 * 0.3125f));
    EXPECT_EQ(log.back(), "dragend");
    EXPECT_EQ(std::count(log.begin(), log.end(), "dragstart"), 1);
    EXPECT_EQ(draggings, 2) << "the step that begins the drag and the one after";
}

TEST_F(CarouselTest, AShortSwipeSlidesTheThreeCardsBackToTheirSlots) {
    Build(4, 1);
    Init();
    Down({0, 0});
    Move({0.25f, 0});
    Move({0.75f, 0});
    Up({0.75f, 0});
    // The drag measures 0.75 - 0.25 = 0.5, which puts card 0 at -4 + 0.5 = -3.5. Two frames are
    // 0.125 of the 0.2 s, or 0.625 of the way back.
    EXPECT_TRUE(Near(X(0), -3.5f));
    Frames(2);
    EXPECT_TRUE(Near(X(0), -3.5f - 0.5f * 0.625f));
    Settle();
    EXPECT_TRUE(ShowsInPlace({0, 1, 2}));
}

TEST_F(CarouselTest, APressAndReleaseOnACardTapsOnlyThatCard) {
    Build(4, 1);
    Init();
    Down({0.5f, 0.5f});
    Up({0.5f, 0.5f});
    Down({4, 0});
    Up({4, 0});
    // Card 1 covers x -1..1 and card 2 covers 3..5, so x 2 falls in the gap: the carousel's
    // collider receives the press but no card is tapped.
    Down({2, 0});
    Up({2, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"init:card0", "init:card1", "init:card2", "init:card3",
                                             "tap:card1", "tap:card2"}));
}

TEST_F(CarouselTest, AReleaseTapsOnlyWithinATenthOfAUnitOfThePress) {
    Build(4, 1);
    Init();
    Down({0, 0});
    Move({0.25f, 0});
    Move({0.3125f, 0});
    // The finger is 0.3125 from its press but only 0.0625 from where the drag began, so measuring
    // from the latter would wrongly count as a tap.
    Up({0.3125f, 0});
    EXPECT_EQ(cards[1]->taps, 0) << "measured from the press, not from where the drag began";
    // Even this tiny drag moved the cards, and a tap is refused until they are back in place.
    Settle();
    Down({0, 0});
    Move({0.25f, 0});
    Move({0.0625f, 0});
    // The reverse case: 0.0625 from the press, although 0.1875 from where the drag began.
    Up({0.0625f, 0});
    EXPECT_EQ(cards[1]->taps, 1) << "a finger back near its press still taps";
}

TEST_F(CarouselTest, TouchesAreIgnoredWhileDisabledAndWhileTheCardsSlide) {
    Build(4, 1);
    Init();
    carousel->Disabled = true;
    Swipe({0, 0}, {-2, 0});
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(carousel->CurIndex(), 1);
    EXPECT_EQ(cards[1]->taps, 0);
    EXPECT_TRUE(ShowsInPlace({0, 1, 2}));
    EXPECT_FALSE(carousel->CanTap());
    carousel->Disabled = false;

    // This swipe is accepted and starts a slide, and no frame is run before the next press, so
    // that press falls within the slide.
    Swipe({0, 0}, {-1, 0});
    ASSERT_EQ(carousel->CurIndex(), 2);
    // Pressed and moved while sliding, released once the cards have arrived.
    Down({0, 0});
    Move({-0.25f, 0});
    Move({-2.25f, 0});
    Settle();
    // Measured like any other drag this one would be -2 long, enough to turn to card 3. The single
    // dragstart and dragend in the log belong to the swipe before it.
    Up({-2.25f, 0});
    EXPECT_EQ(carousel->CurIndex(), 2) << "a drag that began while sliding turns nothing when it ends";
    EXPECT_TRUE(ShowsInPlace({1, 2, 3}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "dragstart"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "dragend"), 1);
}

TEST_F(CarouselTest, ASecondFingerDoesNotDisturbTheFirst) {
    Build(4, 1);
    Init();
    Down({0, 0}, 0);
    Move({-0.25f, 0}, 0);
    // The second finger presses while the first is already dragging, then moves 2 units the other
    // way. Card 1 still ends up at -1, which is the first finger's -1.25 + 0.25 alone.
    Down({4, 0}, 1);
    Move({6, 0}, 1);
    Move({-1.25f, 0}, 0);
    EXPECT_TRUE(Near(X(1), -1)) << "only the first finger moves the cards";
    // Lifting the second finger must not end the drag; the first finger's release does, and its
    // drag of -1 turns to card 2.
    Up({6, 0}, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "dragend"), 0);
    Up({-1.25f, 0}, 0);
    EXPECT_EQ(carousel->CurIndex(), 2);
    EXPECT_EQ(cards[2]->taps, 0);
}

TEST_F(CarouselTest, ALoneCardStaysCentredAndTwoCardsShowEachOtherOnce) {
    Build(1, 0);
    Init();
    EXPECT_TRUE(ShowsInPlace({0}));
    Swipe({0, 0}, {-2, 0});
    Settle();
    EXPECT_TRUE(ShowsInPlace({0})) << "its own neighbour on both sides would leave it off-centre";
    // A lone card can still be tapped, even though swiping it changes nothing.
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(cards[0]->taps, 1);
}

TEST_F(CarouselTest, OfTwoCardsTheOtherComesInFromTheSideSwipedFrom) {
    Build(2, 0);
    Init();
    EXPECT_TRUE(ShowsInPlace({0, 1}));
    // Card 1 slides into the middle. Card 0 is both its previous and its next neighbour but can
    // stand in one place only, and after a left swipe that is the right-hand slot.
    Swipe({0, 0}, {-1, 0});
    Settle();
    EXPECT_EQ(carousel->CurIndex(), 1);
    EXPECT_TRUE(ShowsInPlace({1, 0})) << "the old card now waits on the right as the next";
    Swipe({0, 0}, {1, 0});
    Settle();
    EXPECT_EQ(carousel->CurIndex(), 0);
    // The positions are checked one by one because ShowsInPlace expects the first of two cards in
    // the middle, whereas here the pair stands at -4 and 0.
    EXPECT_TRUE(Near(X(1), -4)) << "swiped right: the other card is the previous one, on the left";
    EXPECT_TRUE(Near(X(0), 0));
}
