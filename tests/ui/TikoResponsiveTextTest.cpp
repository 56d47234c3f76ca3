/*
 * Checks a number display that counts towards a new value over time instead of jumping to it. The
 * text tests read a canvas label back after app frames, while the last test updates the bare
 * number object by hand. Adding during a count carries on from the current number and drops the
 * old target.
 */
#include "ui/TikoResponsiveText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetRig.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "ui/TikoResponsiveNumber.h"

namespace {

using Platform::Node;
using Tiko::TikoResponsiveNumber;
using Tiko::TikoResponsiveText;
using WidgetRig::kDt;

// A counter on the canvas that counts over one second: 16 frames reach the end, the 17th finishes.
// The app's frames advance it by themselves.
class ResponsiveTextTest : public WidgetRig::WidgetScene {
  protected:
    ResponsiveTextTest() {
        Node& node = canvas->CreateChild("counter");
        node.AddComponent<Platform::UIRect>();
        node.AddComponent<Platform::Text>().text = "placeholder";
        counter = &node.AddComponent<TikoResponsiveText>();
        counter->duration = 1;
    }

    const std::string& Shown() const { return counter->Text()->text; }
    /// The numbers shown after each frame.
    std::vector<int> Frames(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            app->Step(kDt);
            // std::stoi throws on the label's placeholder text, so a test has to call Init before
            // it runs frames.
            out.push_back(std::stoi(Shown()));
        }
        return out;
    }

    TikoResponsiveText* counter = nullptr;
};

TEST_F(ResponsiveTextTest, CountsUpThroughEveryNumberToTheNewValue) {
    counter->Init(0);
    EXPECT_EQ(Shown(), "0");
    Frames(1);
    counter->Set(10);
    // Ten spread over sixteen frames is 0.625 a frame, less than 1, which is why no number can be
    // skipped.
    const std::vector<int> shown = Frames(17);
    EXPECT_EQ(shown.back(), 10);
    EXPECT_LT(shown.front(), 2);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]);
        EXPECT_LE(shown[i], shown[i - 1] + 1) << "no number is skipped";
    }
    EXPECT_EQ(Frames(3), (std::vector<int>{10, 10, 10}));
}

TEST_F(ResponsiveTextTest, AForcedValueShowsAtOnceAndTheRunningCountOverwritesItOnItsNextStep) {
    counter->Init(0);
    counter->Set(10);
    Frames(8);
    EXPECT_EQ(Shown(), "5");
    counter->ForceSet(-3);
    EXPECT_EQ(Shown(), "-3");
    // The count takes no notice of the forced value: nine sixteenths of 10 is 5.625, shown as 5.
    EXPECT_EQ(Frames(1), std::vector<int>{5});
    Frames(9);
    EXPECT_EQ(Shown(), "10");
}

TEST_F(ResponsiveTextTest, AddCountsOnFromWhereverTheCountIsWithoutFinishingTheOldOne) {
    counter->Init(0);
    counter->Set(10);
    Frames(8);
    // The new target is the current 5 plus -5, so 0. The first step gives 5 - 5 / 16 = 4.6875,
    // shown as 4.
    counter->Add(-5);
    const std::vector<int> shown = Frames(17);
    EXPECT_EQ(shown.front(), 4) << "from 5 (a sixteenth of the way down), not from 10";
    EXPECT_EQ(shown.back(), 0);
    for (int v : shown) EXPECT_LE(v, 5) << "the first count never reaches 10";
}

TEST_F(ResponsiveTextTest, WaitsOutItsDelayBeforeCounting) {
    counter->delay = 0.5f;
    counter->Init(4);
    counter->Set(8);
    EXPECT_EQ(Frames(8), std::vector<int>(8, 4));
    Frames(17);
    EXPECT_EQ(Shown(), "8");
}

TEST_F(ResponsiveTextTest, AnObserverMayStartTheNextCountFromTheLastStep) {
    // With frames of a sixteenth of a second, 0.3 seconds runs out on the fifth update; the fourth
    // is at 0.25 seconds and about 3.3.
    TikoResponsiveNumber number(0, 0.3f);
    std::vector<int> seen;
    bool chained = false;
    // The count to 4 reaches it only on its finishing step.
    Velto::ScopedSubscription chain = number.CurrentValue.Subscribe([&](int v) {
        seen.push_back(v);
        // The second count starts from 4 and may report 4 again; the flag keeps that from adding
        // another 4.
        if (v == 4 && !chained) {
            chained = true;
            number.Add(4);
        }
    });
    number.Set(4);
    for (int i = 0; i < 20; ++i) number.Update(kDt);
    EXPECT_EQ(number.CurrentValue.Value(), 8);
    EXPECT_FALSE(number.IsAnimating());
    EXPECT_EQ(seen.back(), 8);
}

}  // namespace
