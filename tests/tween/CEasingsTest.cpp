/*
 * Checks the easing curves in two ways: through GetEasing, which picks a curve by number, and by
 * calling the curve functions directly. The tables of function pointers below feed the tests, so
 * one loop can hold every listed curve to the same rule. Fixed points and ends are tested first,
 * then the relations between the In, Out and InOut forms of a family, and last the shape of the
 * curves that overshoot. Tolerances allow for float rounding; where a value must match exactly,
 * EXPECT_EQ is used.
 */
#include "tween/CEasings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tween/Easing.h"

namespace {

using Velto::Tween::CEasings;
using Velto::Tween::Easing;

using Curve = float (*)(float);

// A curve with a label, since a function pointer alone would not tell which curve failed.
struct Named {
    std::string name;
    Curve f;
};

float Eased(Easing e, float t) {
    return CEasings::GetEasing(t, e);
}

// The curves behind every easing number, in number order: a swapped number shows up as a mismatch.
const std::vector<Curve>& CurvesByNumber() {
    // The position in this list is the easing number, 0 to 24, so the order matters. The
    // Sinusoidal and Elastic curves are absent because no number selects them.
    static const std::vector<Curve> curves = {
        [](float t) { return t; },    CEasings::Quadratic::In,   CEasings::Quadratic::Out,
        CEasings::Quadratic::InOut,   CEasings::Cubic::In,       CEasings::Cubic::Out,
        CEasings::Cubic::InOut,       CEasings::Quartic::In,     CEasings::Quartic::Out,
        CEasings::Quartic::InOut,     CEasings::Exponential::In, CEasings::Exponential::Out,
        CEasings::Exponential::InOut, CEasings::Circular::In,    CEasings::Circular::Out,
        CEasings::Circular::InOut,    CEasings::Quintic::In,     CEasings::Quintic::Out,
        CEasings::Quintic::InOut,     CEasings::Bounce::In,      CEasings::Bounce::Out,
        CEasings::Bounce::InOut,      CEasings::Back::In,        CEasings::Back::Out,
        CEasings::Back::InOut,
    };
    return curves;
}

TEST(CEasings, EachNumberSelectsItsCurve) {
    ASSERT_EQ(CurvesByNumber().size(), 25u);
    // The sample times avoid 0, 0.5 and 1, where many curves share a value and a swapped number
    // would go unnoticed. Both sides run the same function, so the results must be equal to the
    // last bit.
    for (int n = 0; n < 25; ++n)
        for (float t : {0.1f, 0.3f, 0.62f, 0.9f})
            EXPECT_EQ(Eased(static_cast<Easing>(n), t), CurvesByNumber()[n](t))
                << "easing " << n << " at " << t;
}

TEST(CEasings, NumbersOutsideTheTableReturnTheInput) {
    // 25 is the first number past the table and -1 the last one before it; the input comes back
    // unchanged, as with the linear curve.
    for (int n : {25, 26, -1, 1000})
        for (float t : {0.0f, 0.37f, 1.0f}) EXPECT_EQ(Eased(static_cast<Easing>(n), t), t);
}

TEST(CEasings, EveryEasingMapsZeroToZeroAndOneToOne) {
    for (int n = 0; n < 25; ++n) {
        EXPECT_NEAR(Eased(static_cast<Easing>(n), 0.0f), 0.0f, 1e-6f) << "easing " << n;
        EXPECT_NEAR(Eased(static_cast<Easing>(n), 1.0f), 1.0f, 1e-6f) << "easing " << n;
    }
}

// An exponential only approaches its limit: 2^-10 is still about 0.001. These ends therefore have
// to be exact, with no tolerance.
TEST(CEasings, ExponentialEndsAreExact) {
    EXPECT_EQ(Eased(Easing::InExpo, 0.0f), 0.0f);
    EXPECT_EQ(Eased(Easing::OutExpo, 1.0f), 1.0f);
    EXPECT_EQ(Eased(Easing::InOutExpo, 0.0f), 0.0f);
    EXPECT_EQ(Eased(Easing::InOutExpo, 1.0f), 1.0f);
}

TEST(CEasings, CurvesWithoutAnEasingNumberAlsoMeetBothEnds) {
    // These are called directly, as GetEasing cannot reach them.
    for (Curve f : {CEasings::Sinusoidal::In, CEasings::Sinusoidal::Out, CEasings::Sinusoidal::InOut,
                    CEasings::Elastic::In, CEasings::Elastic::Out}) {
        EXPECT_NEAR(f(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(f(1.0f), 1.0f, 1e-6f);
    }
}

const std::vector<Named>& InOutCurves() {
    static const std::vector<Named> curves = {
        {"Quadratic", CEasings::Quadratic::InOut},     {"Cubic", CEasings::Cubic::InOut},
        {"Quartic", CEasings::Quartic::InOut},         {"Quintic", CEasings::Quintic::InOut},
        {"Exponential", CEasings::Exponential::InOut}, {"Circular", CEasings::Circular::InOut},
        {"Bounce", CEasings::Bounce::InOut},           {"Back", CEasings::Back::InOut},
        {"Sinusoidal", CEasings::Sinusoidal::InOut},   {"Elastic", CEasings::Elastic::InOut},
    };
    return curves;
}

TEST(CEasings, InOutCurvesAreSymmetricAboutTheCentre) {
    for (const auto& c : InOutCurves()) {
        EXPECT_NEAR(c.f(0.5f), 0.5f, 1e-5f) << c.name;
        // Points at equal distance from the centre must add up to 1; for Quadratic, 0.125 at 0.25
        // pairs with 0.875 at 0.75. Steps of 1/64 are exact in a float, so the loop does include
        // 0.5.
        for (float t = 0.0f; t <= 0.5f; t += 1.0f / 64.0f)
            EXPECT_NEAR(c.f(t) + c.f(1.0f - t), 1.0f, 2e-5f) << c.name << " at " << t;
    }
}

// The three forms of one curve, kept together so that tests can derive one from another.
struct Family {
    std::string name;
    Curve in, out, inOut;
    bool inOutIsHalfIn;  // Back's InOut uses a stronger overshoot than its In
};

// Back is the one family marked false, which leaves it out of the half-speed test but not out of
// the mirror test.
const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"Quadratic", CEasings::Quadratic::In, CEasings::Quadratic::Out, CEasings::Quadratic::InOut, true},
        {"Cubic", CEasings::Cubic::In, CEasings::Cubic::Out, CEasings::Cubic::InOut, true},
        {"Quartic", CEasings::Quartic::In, CEasings::Quartic::Out, CEasings::Quartic::InOut, true},
        {"Quintic", CEasings::Quintic::In, CEasings::Quintic::Out, CEasings::Quintic::InOut, true},
        {"Exponential", CEasings::Exponential::In, CEasings::Exponential::Out, CEasings::Exponential::InOut,
         true},
        {"Circular", CEasings::Circular::In, CEasings::Circular::Out, CEasings::Circular::InOut, true},
        {"Bounce", CEasings::Bounce::In, CEasings::Bounce::Out, CEasings::Bounce::InOut, true},
        {"Sinusoidal", CEasings::Sinusoidal::In, CEasings::Sinusoidal::Out, CEasings::Sinusoidal::InOut,
         true},
        {"Elastic", CEasings::Elastic::In, CEasings::Elastic::Out, CEasings::Elastic::InOut, true},
        {"Back", CEasings::Back::In, CEasings::Back::Out, CEasings::Back::InOut, false},
    };
    return families;
}

// Out is In turned by half a turn about the centre. For Quadratic at 0.25, 1 - 0.75 * 0.75 =
// 0.4375.
TEST(CEasings, OutIsTheInCurveMirrored) {
    for (const auto& fam : Families())
        for (float t = 1.0f / 32.0f; t < 1.0f; t += 1.0f / 32.0f)
            EXPECT_NEAR(fam.out(t), 1.0f - fam.in(1.0f - t), 2e-5f) << fam.name << " at " << t;
}

// In runs at double speed and half height: for Quadratic at 0.25, 0.5 * In(0.5) = 0.125. The
// second half needs no check here, as the symmetry test ties it to the first.
TEST(CEasings, FirstHalfOfInOutIsTheInCurveAtDoubleSpeed) {
    for (const auto& fam : Families()) {
        if (!fam.inOutIsHalfIn) continue;
        for (float t = 1.0f / 32.0f; t < 0.5f; t += 1.0f / 32.0f)
            EXPECT_NEAR(fam.inOut(t), 0.5f * fam.in(2.0f * t), 2e-5f) << fam.name << " at " << t;
    }
}

TEST(CEasings, OutBounceTouchesOneAtItsThreeBreakpoints) {
    for (float k : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f})
        EXPECT_NEAR(Eased(Easing::OutBounce, k), 1.0f, 1e-5f);
    // ...and falls back between them.
    EXPECT_NEAR(Eased(Easing::OutBounce, 1.5f / 2.75f), 0.75f, 1e-5f);
    // The low points lie midway between touches, and each dip is a quarter of the one before: 1/4,
    // 1/16 and 1/64 below one.
    EXPECT_NEAR(Eased(Easing::OutBounce, 2.25f / 2.75f), 0.9375f, 1e-5f);
    EXPECT_NEAR(Eased(Easing::OutBounce, 2.625f / 2.75f), 0.984375f, 1e-5f);
}

struct Extremum {
    float t;
    float value;
};

// Samples 1001 evenly spaced times and returns the highest or lowest value with its time. The
// comparison is strict, so the earliest of equal values wins, and a curve that never passes its
// starting value gives t = 0.
Extremum Scan(Easing e, bool findMax) {
    Extremum best{0.0f, Eased(e, 0.0f)};
    for (int i = 1; i <= 1000; ++i) {
        // Worked out from i instead of summed, so rounding does not build up and the last sample
        // is exactly 1.
        const float t = static_cast<float>(i) / 1000.0f;
        const float v = Eased(e, t);
        if (findMax ? v > best.value : v < best.value) best = {t, v};
    }
    return best;
}

TEST(CEasings, InBackDipsBelowZeroEarly) {
    const Extremum low = Scan(Easing::InBack, false);
    EXPECT_LT(low.value, -0.09f);
    EXPECT_GT(low.value, -0.11f);
    EXPECT_LT(low.t, 0.5f);
}

TEST(CEasings, OutBackPeaksNearOnePointOneAroundFiftyEightPercent) {
    // OutBack mirrors InBack, so a peak of about 1.1 at 0.58 corresponds to a dip of about -0.1 at
    // 0.42.
    const Extremum high = Scan(Easing::OutBack, true);
    EXPECT_NEAR(high.value, 1.1f, 0.01f);
    EXPECT_NEAR(high.t, 0.58f, 0.02f);
}

TEST(CEasings, ElasticOutSwingsAroundOne) {
    float minOut = 1.0f, maxOut = 0.0f;
    for (int i = 1; i < 100; ++i) {
        // Elastic has no easing number, so Scan, which takes an Easing, cannot be used here.
        const float v = CEasings::Elastic::Out(static_cast<float>(i) / 100.0f);
        minOut = std::min(minOut, v);
        maxOut = std::max(maxOut, v);
    }
    // The overshoot must be more than 0.2, twice the size of OutBack's.
    EXPECT_GT(maxOut, 1.2f);
    EXPECT_LT(minOut, 1.0f);
}

}  // namespace
