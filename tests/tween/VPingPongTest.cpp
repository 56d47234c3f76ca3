/*
 * Turns the events of an update into one string, so a whole swing can be compared as a list.
 * VPingPong plays legs back and forth; the update that passes a leg's duration emits the leg's end
 * twice, then OnSwitch, or OnDone after the last leg, and its left-over time is lost.
 * VSmoothPingPong adds a glide from rest to the first swing end and, after a counted swing, a
 * glide back to rest.
 */
#include "tween/VPingPong.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tween/VSmoothPingPong.h"

namespace {

using namespace Velto::Tween;

/// Everything one update produced, e.g. "0.5" or "1 1 switch" or "0 0 done".
class PingPongLog {
  public:
    template <class P>
    void Attach(P& p) {
        p.Current += [this](float v) { Add(Format(v)); };
        p.OnDone += [this] { Add("done"); };
        // Looks for the member at compile time, so a type without OnSwitch can be attached too.
        if constexpr (requires { p.OnSwitch; }) p.OnSwitch += [this] { Add("switch"); };
    }
    template <class P>
    std::vector<std::string> Run(P& p, float dt, int updates) {
        std::vector<std::string> out;
        for (int i = 0; i < updates; ++i) {
            // An update that emits nothing must yield an empty string, not the text of the one
            // before.
            _cur.clear();
            p.Update(dt);
            out.push_back(_cur);
        }
        return out;
    }

  private:
    static std::string Format(float v) {
        // Two decimals are enough to tell the legs apart and hide float noise.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
        return buf;
    }
    void Add(const std::string& s) { _cur += _cur.empty() ? s : " " + s; }
    std::string _cur;
};

TEST(VPingPong, TwoLegsEmitEachLegEndTwiceThenFinish) {
    VPingPong p(0.0f, 1.0f, 0.1f, 2);
    PingPongLog log;
    log.Attach(p);
    EXPECT_EQ(log.Run(p, 0.05f, 7), (std::vector<std::string>{"0.50", "1.00", "1.00 1.00 switch", "0.50",
                                                              "0.00", "0.00 0.00 done", ""}));
    EXPECT_TRUE(p.IsFinished());
}

TEST(VPingPong, SwitchAndFinishEmitTheExactEndValue) {
    VPingPong p(0.3f, 1.7f, 0.1f, 2);
    std::vector<float> values;
    p.Current += [&](float v) { values.push_back(v); };
    for (int i = 0; i < 6; ++i) p.Update(0.05f);
    ASSERT_EQ(values.size(), 8u);
    // Updates 3 and 6 emit two values each, which puts the leg ends at indices 2, 3 and 6, 7.
    EXPECT_EQ(values[2], 1.7f);
    EXPECT_EQ(values[3], 1.7f);
    EXPECT_EQ(values[6], 0.3f);
    EXPECT_EQ(values[7], 0.3f);
}

class VPingPongShortCount : public ::testing::TestWithParam<int> {};

// A count below 2 still plays one leg, even 0 or -2, so a negative count is not endless as such.
TEST_P(VPingPongShortCount, GivesOneForwardLeg) {
    VPingPong p(0.0f, 1.0f, 0.1f, GetParam());
    PingPongLog log;
    log.Attach(p);
    EXPECT_EQ(log.Run(p, 0.05f, 4), (std::vector<std::string>{"0.50", "1.00", "1.00 1.00 done", ""}));
}

// gtest allows no minus sign in a test name, so -2 becomes Minus2.
INSTANTIATE_TEST_SUITE_P(Counts, VPingPongShortCount, ::testing::Values(1, 0, -2), [](const auto& i) {
    return i.param < 0 ? "Minus" + std::to_string(-i.param) : std::to_string(i.param);
});

TEST(VPingPong, EndlessSwingNeverFinishes) {
    VPingPong p(0.0f, 1.0f, 0.1f);
    int switches = 0, dones = 0;
    p.OnSwitch += [&] { ++switches; };
    p.OnDone += [&] { ++dones; };
    for (int i = 0; i < 30; ++i) p.Update(0.05f);
    // A leg takes three updates: 0.05, 0.10 and the one past it. 30 updates therefore end 10 legs.
    EXPECT_EQ(switches, 10);
    EXPECT_EQ(dones, 0);
    EXPECT_FALSE(p.IsFinished());
}

TEST(VPingPong, DelayIsSilentAndTheFirstLegStartsAfterIt) {
    VPingPong p(0.0f, 1.0f, 0.1f, 0.1, 2);  // a floating fourth argument is a delay
    PingPongLog log;
    log.Attach(p);
    EXPECT_EQ(log.Run(p, 0.05f, 5), (std::vector<std::string>{"", "", "", "0.50", "1.00"}));
}

TEST(VPingPong, KeepsSwingingAfterBeingMoved) {
    VPingPong p(0.0f, 1.0f, 0.1f, 2);
    PingPongLog log;
    log.Attach(p);
    log.Run(p, 0.05f, 2);
    VPingPong moved(std::move(p));
    EXPECT_EQ(log.Run(moved, 0.05f, 4),
              (std::vector<std::string>{"1.00 1.00 switch", "0.50", "0.00", "0.00 0.00 done"}));
}

PingPongOptions Swing(float from, float to, float duration, int count) {
    PingPongOptions o;
    o.From = from;
    o.To = to;
    o.Duration = duration;
    o.Count = count;
    return o;
}

TEST(VSmoothPingPong, GlidesInSwingsTwoLegsAndGlidesBackToRest) {
    VSmoothPingPong p(1.0f, Swing(0.9f, 1.1f, 0.5f, 2));
    PingPongLog log;
    log.Attach(p);
    // Legs last 0.5 and glides half of that. At 0.125 a call, a leg needs four updates to arrive
    // and a fifth to end, a glide two and a third. The update ending the glide in moves nothing
    // further, while the one ending the swing already takes the glide out from 0.90 to 0.95.
    const std::vector<std::string> expected = {
        "0.95",           "0.90",      "0.90",                       // half a leg from rest to From
        "0.95",           "1.00",      "1.05", "1.10", "1.10 1.10",  // forward leg, its end twice
        "1.05",           "1.00",      "0.95", "0.90",               // backward leg
        "0.90 0.90 0.95",                   // its end twice; the glide out takes this dt too
        "1.00",           "1.00 done", "",  // back at rest
    };
    EXPECT_EQ(log.Run(p, 0.125f, 16), expected);
    EXPECT_TRUE(p.IsFinished());
}

TEST(VSmoothPingPong, ARestartPlaysTheSameMotionAgainToTheSameSubscribers) {
    VSmoothPingPong p(1.0f, Swing(0.9f, 1.1f, 0.5f, 2));
    PingPongLog log;
    log.Attach(p);
    const auto first = log.Run(p, 0.125f, 16);
    ASSERT_TRUE(p.IsFinished());
    p.Restart();
    EXPECT_FALSE(p.IsFinished());
    EXPECT_EQ(log.Run(p, 0.125f, 16), first);
}

TEST(VSmoothPingPong, EndlessSwingNeverGlidesBack) {
    VSmoothPingPong p(0.0f, Swing(-10.0f, 10.0f, 0.2f, -1));
    int dones = 0;
    p.OnDone += [&] { ++dones; };
    for (int i = 0; i < 200; ++i) p.Update(0.05f);
    EXPECT_EQ(dones, 0);
    EXPECT_FALSE(p.IsFinished());
}

TEST(VSmoothPingPong, InitialDelayKeepsItAtRest) {
    VSmoothPingPong p(VSmoothPingPong::InitOptions{0.25f, 1.0f}, Swing(0.5f, 1.5f, 0.5f, 1));
    PingPongLog log;
    log.Attach(p);
    // Elapsed 0.25 is still waiting and the third update only ends the delay; the fourth covers
    // half of the 0.25 glide from 1.0 to 0.5, hence 0.75.
    EXPECT_EQ(log.Run(p, 0.125f, 4), (std::vector<std::string>{"", "", "", "0.75"}));
}

TEST(VSmoothPingPong, KeepsGoingAfterBeingMovedMidSwing) {
    VSmoothPingPong p(1.0f, Swing(0.9f, 1.1f, 0.5f, 2));
    PingPongLog log;
    log.Attach(p);
    // Five updates stop it halfway through the forward leg; ten more reach the fifteenth update of
    // the full motion, the one that reports done.
    log.Run(p, 0.125f, 5);
    std::vector<VSmoothPingPong> owner;
    owner.push_back(std::move(p));
    const auto rest = log.Run(owner[0], 0.125f, 10);
    EXPECT_EQ(rest.back(), "1.00 done");
}

}  // namespace
