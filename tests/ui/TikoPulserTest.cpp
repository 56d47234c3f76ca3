#include "ui/TikoPulser.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "WidgetRig.h"
#include "platform/scene/Node.h"

namespace {

using Platform::Node;
using Tiko::TikoPulser;
using WidgetRig::kDt;
using WidgetRig::Near;

// A node at twice its size (depth scale 3). With legs of 0.1 s, frames of a sixteenth of a second see
// the bump at 0.625, 1 (the turn), 0.375 and 0 (the end).
class PulserTest : public WidgetRig::WidgetScene {
  protected:
    PulserTest() : node(app->GetWorld().CreateRoot("bowl")) {
        node.SetLocalScale({2, 2, 3});
        pulser.emplace(node);
    }

    /// The node's x scale after each frame; y must match it and depth stay put.
    std::vector<float> Scales(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            app->Step(kDt);
            pulser->Update(kDt);
            EXPECT_EQ(node.LocalScale().y, node.LocalScale().x);
            EXPECT_EQ(node.LocalScale().z, 3);
            out.push_back(node.LocalScale().x);
        }
        return out;
    }

    static void ExpectScales(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_TRUE(Near(actual[i], expected[i])) << "frame " << i;
    }

    Node& node;
    std::optional<TikoPulser> pulser;
};

TEST_F(PulserTest, BumpsFivePercentOfTheRestScaleUpAndBackThenCallsOnDone) {
    int done = 0;
    pulser->Pulse([&] { ++done; });
    const auto first = Scales(3);
    EXPECT_EQ(done, 0);
    ExpectScales(first, {2.03125f, 2.05f, 2.01875f});
    EXPECT_EQ(Scales(1), std::vector<float>{2});
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(pulser->IsPulsing());
    Scales(4);
    EXPECT_EQ(done, 1);
}

TEST_F(PulserTest, ARestartedPulseGrowsFromTheRestScaleAndDropsTheFirstOnDone) {
    int first = 0, second = 0;
    pulser->Pulse([&] { ++first; });
    Scales(1);
    pulser->Pulse([&] { ++second; });
    ExpectScales(Scales(4), {2.03125f, 2.05f, 2.01875f, 2});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(PulserTest, OnDoneMayStartTheNextPulse) {
    int done = 0;
    std::function<void()> again = [&] {
        if (++done < 2) pulser->Pulse(again);
    };
    pulser->Pulse(again);
    ExpectScales(Scales(8), {2.03125f, 2.05f, 2.01875f, 2, 2.03125f, 2.05f, 2.01875f, 2});
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(pulser->IsPulsing());
}

}  // namespace
