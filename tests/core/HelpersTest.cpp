/*
 * Pins down the edge behaviour of the small helpers for random numbers, ranges, vectors, strings,
 * lists, screens, logging and casts. Most tests are tables of inputs and expected results, run
 * through one loop that names the failing case. Random helpers are drawn many times and judged by
 * the set or bounds of what came out. Screen and camera helpers need a live Platform::App, and the
 * logging tests share one process-wide error list that they clear themselves.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Assert.h"
#include "core/ListExt.h"
#include "core/MathExtensions.h"
#include "core/Print.h"
#include "core/RangeData.h"
#include "core/StringExt.h"
#include "core/Utils.h"
#include "core/VDeviceTypeChecker.h"
#include "core/VectorExt.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"

using namespace Velto;
using Platform::Vec2;

namespace {

// Enough draws to make a missed value practically impossible: with three equally likely values,
// the chance that one stays out is about (2/3) to the power of 4000.
constexpr int kDraws = 4000;

// Collects the distinct results of many draws. Comparing the set with the expected one catches
// both a value that never comes and one that should not.
template <class F>
std::set<int> Sample(F draw) {
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) seen.insert(draw());
    return seen;
}

}  // namespace

// --- randomness

struct BetweenCase {
    int min, max;
    std::set<int> expected;
};

TEST(MathExtensions, RandomBetweenDrawsEveryValueOfItsRangeAndNothingElse) {
    const std::vector<BetweenCase> cases = {
        {10, 12, {10, 11}},  // max excluded
        {2, 3, {2, 3}},      // a gap of one gives either end
        {5, 5, {5}},         // equal ends
        {4, 1, {1, 2, 3}},   // reversed: [max, min)
        {-3, 0, {-3, -2, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sample([&] { return MathExtensions::RandomBetween(c.min, c.max); }), c.expected)
            << c.min << ".." << c.max;
}

TEST(MathExtensions, RandomBetweenCopesWithTheWidestIntRanges) {
    for (int i = 0; i < 200; ++i) {
        // The distance from INT_MIN to INT_MAX is 2^32 - 1, which does not fit in an int, so
        // computing the width of the range in int would overflow.
        EXPECT_LT(MathExtensions::RandomBetween(INT_MIN, INT_MAX), INT_MAX);
        // Reversed ends mean the same half-open range here, so INT_MAX stays excluded in this
        // order too.
        const int reversed = MathExtensions::RandomBetween(INT_MAX, INT_MIN);
        EXPECT_LT(reversed, INT_MAX);
    }
}

TEST(MathExtensions, ClampGivesLowerFirstThenUpperEvenWhenTheBoundsAreCrossed) {
    EXPECT_EQ(MathExtensions::Clamp(-1, 0, 10), 0);
    EXPECT_EQ(MathExtensions::Clamp(10, 0, 10), 10);
    EXPECT_EQ(MathExtensions::Clamp(11, 0, 10), 10);
    EXPECT_FLOAT_EQ(MathExtensions::Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    // Crossed bounds: below lower wins lower, anything else is capped at upper.
    EXPECT_EQ(MathExtensions::Clamp(1, 5, 3), 5);
    EXPECT_EQ(MathExtensions::Clamp(7, 5, 3), 3);
    // Clamp works for types that can be ordered, not just numbers: "m" sorts after "k" and is
    // capped to it.
    EXPECT_EQ(MathExtensions::Clamp(std::string("m"), std::string("a"), std::string("k")), "k");
}

TEST(FloatExt, RandomStaysWithinBothEndsInEitherOrder) {
    for (int i = 0; i < kDraws; ++i) {
        const float a = FloatExt::Random(-2.5f, 4.0f);
        EXPECT_GE(a, -2.5f);
        EXPECT_LE(a, 4.0f);
        const float b = FloatExt::Random(4.0f, -2.5f);
        EXPECT_GE(b, -2.5f);
        EXPECT_LE(b, 4.0f);
    }
    EXPECT_EQ(FloatExt::Random(3.0f, 3.0f), 3.0f);
}

TEST(Vec2Ext, RandomizeScalesEachAxisByItsOwnFactor) {
    bool differentFactors = false;
    for (int i = 0; i < 200; ++i) {
        const Vec2 r = Vec2Ext::Randomize({2, 4}, 1);
        EXPECT_LE(std::fabs(r.x), 2.0f);
        EXPECT_LE(std::fabs(r.y), 4.0f);
        // Dividing by the original lengths gives back the two factors. If one factor served both
        // axes, the quotients would agree in every round; the margin allows for rounding.
        if (std::fabs(r.x / 2 - r.y / 4) > 1e-3f) differentFactors = true;
    }
    EXPECT_TRUE(differentFactors);
    EXPECT_EQ(Vec2Ext::Randomize({2, 4}, 0), Vec2(0, 0));
}

TEST(RangeData, FirstDrawClampsNegativeEndsForGood) {
    RangeData range(-30, 30);
    for (int i = 0; i < kDraws; ++i) {
        const float v = range.GetRand();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 30.0f);
    }
    // The draw writes the clamped end back into the object, so min is now 0 and no longer -30.
    EXPECT_EQ(range.min, 0.0f);
    EXPECT_EQ(range.max, 30.0f);
    EXPECT_TRUE(range.HasClamped());
}

struct RangeCase {
    RangeData range;
    float expected;
};

TEST(RangeData, DegenerateRangesGiveTheirSettledEnd) {
    const std::vector<RangeCase> cases = {
        {RangeData(2, 2), 2},           // equal ends: exactly that value
        {RangeData(7), 7},              // one value
        {RangeData(10, 5), 10},         // max is raised to min
        {RangeData(-5, -1), 0},         // both below zero
        {RangeData(2000, 3000), 1000},  // both above the cap
    };
    // Taken by value because GetRand changes the range it is called on. The first draw settles the
    // ends, and the second checks that the settled range gives the same value: 10 to 5 becomes 10
    // to 10 and stays there.
    for (auto c : cases) {
        EXPECT_EQ(c.range.GetRand(), c.expected);
        EXPECT_EQ(c.range.GetRand(), c.expected);
    }
}

TEST(RangeData, IsSavedAsMinAndMax) {
    const auto json = Serialization::ToJson(RangeData(0.5f, 2));
    // The values 0.5 and 2 are exact in binary, so the text and the values read back can be
    // compared without a tolerance. Whether the range has been clamped is not part of the saved
    // form.
    EXPECT_EQ(json.dump(), R"({"min":0.5,"max":2.0})");
    RangeData back;
    Serialization::ReadReport report;
    ASSERT_TRUE(Serialization::FromJson(json, back, report));
    EXPECT_EQ(back.min, 0.5f);
    EXPECT_EQ(back.max, 2.0f);
}

TEST(RangeData, ClampingHappensOnlyOnTheFirstDraw) {
    RangeData range(0, 10);
    // The result is not needed: this draw is made just to settle the range.
    range.GetRand();
    // Later edits to a settled range are taken as they are.
    range.min = 20;
    // Both ends now lie above the old maximum of 10, so a draw still using the former range could
    // not give 20.
    range.max = 20;
    EXPECT_EQ(range.GetRand(), 20.0f);
}

// --- numbers and vectors

TEST(FloatExt, AngleBetweenIsADirectionInZeroTo360) {
    struct Case {
        float x, y, offset, expected;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, 0},   {0, 1, 0, 90}, {-1, 0, 0, 180},  {0, -1, 0, 270}, {1, 0, -90, 270},
        {1, 0, 360, 0}, {1, 1, 0, 45}, {0, 1, -400, 50}, {1, 0, 720, 0},  {0, -1, -1000, 350},
    };
    // The offset is added to the direction and the sum is wrapped into one turn. For (0, 1) with
    // -400, 90 - 400 = -310, and one turn more gives 50; for (0, -1) with -1000, 270 - 1000 =
    // -730, and three turns give 350. A full turn comes out as 0, not 360.
    for (const auto& c : cases) {
        const float a = FloatExt::AngleBetween(c.x, c.y, c.offset);
        EXPECT_NEAR(a, c.expected, 1e-3f) << c.x << "," << c.y << " offset " << c.offset;
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

TEST(IntExt, IsOddIncludesNegativeOddNumbers) {
    EXPECT_TRUE(IntExt::IsOdd(3));
    // In C++ -3 % 2 is -1, so a test for a remainder of 1 would miss negative odd numbers.
    EXPECT_TRUE(IntExt::IsOdd(-3));
    EXPECT_FALSE(IntExt::IsOdd(0));
    EXPECT_FALSE(IntExt::IsOdd(-4));
}

TEST(IntExt, SecToReadableTimeShowsMinutesAndSecondsOnly) {
    // Parts that are zero are left out and hours are dropped: 3725 seconds are 1 h 2 min 5 s but
    // read "2m 5s", and a full hour reads as nothing. The minutes bring their own trailing space,
    // hence "2m " for 120.
    const std::vector<std::pair<int, std::string>> cases = {
        {125, "2m 5s"}, {120, "2m "}, {59, "59s"}, {3600, ""}, {3725, "2m 5s"}, {0, ""}, {61, "1m 1s"},
    };
    for (const auto& [sec, text] : cases) EXPECT_EQ(IntExt::SecToReadableTime(sec), text) << sec;
}

TEST(IntExt, LoopCountsFromZero) {
    std::vector<int> seen;
    IntExt::Loop(3, [&](int i) { seen.push_back(i); });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(Vec2Ext, IsZeroToleratesOnlyRoundingNoise) {
    EXPECT_TRUE(Vec2Ext::IsZero({0, 0}));
    // 1e-39 lies below the smallest normal float, about 1.2e-38, while 1e-6 already counts as a
    // real length.
    EXPECT_TRUE(Vec2Ext::IsZero({1e-39f, -1e-39f}));
    EXPECT_FALSE(Vec2Ext::IsZero({1e-6f, 0}));
    EXPECT_FALSE(Vec2Ext::IsZero({0, -0.01f}));
}

TEST(Vec2Ext, LerpWithOffsetClampsTheFraction) {
    const Vec2 from{0, 0}, to{10, 20}, offset{1, -1};
    // The offset is added in full after the interpolation: halfway is (5, 10), and (1, -1) on top
    // gives (6, 9). A fraction of 3 is treated as 1 and one of -1 as 0, so the offset is all that
    // goes beyond the ends.
    EXPECT_EQ(Vec2Ext::LerpWithOffset(from, to, 0.5f, offset), Vec2(6, 9));
    EXPECT_EQ(Vec2Ext::LerpWithOffset(from, to, 3.0f, offset), Vec2(11, 19));
    EXPECT_EQ(Vec2Ext::LerpWithOffset(from, to, -1.0f, offset), Vec2(1, -1));
}

TEST(Vec2Ext, PureOperationsReturnNewVectors) {
    const Vec2 v{3, 7};
    EXPECT_EQ(Vec2Ext::Max(v), 7.0f);
    // Max picks the larger component by value, not by magnitude, so -1 wins over -5.
    EXPECT_EQ(Vec2Ext::Max({-1, -5}), -1.0f);
    EXPECT_EQ(Vec2Ext::ToVector3(v), Platform::Vec3(3, 7, 0));
    EXPECT_EQ(Vec3Ext::ToVector2({1, 2, 3}), Vec2(1, 2));
    EXPECT_EQ(Vec3Ext::SetZ({1, 2, 3}, 9), Platform::Vec3(1, 2, 9));
    EXPECT_EQ(Vec2Ext::SetY(Vec2Ext::AddX(v, 1), 0), Vec2(4, 0));
}

// --- strings

TEST(StringExt, StandardizeTrimsAndLowerCasesButKeepsMissingAndEmpty) {
    EXPECT_EQ(StringExt::Standardize("  Mango\t"), "mango");
    EXPECT_EQ(StringExt::Standardize(std::string("Choco Chip ")), "choco chip");
    EXPECT_EQ(StringExt::Standardize(""), "");
    // A missing text stays missing and does not turn into an empty one; CompareStandard depends on
    // that difference.
    EXPECT_EQ(StringExt::Standardize(std::optional<std::string>{}), std::nullopt);
    EXPECT_EQ(StringExt::Standardize(std::optional<std::string>{" A "}), std::optional<std::string>{"a"});
}

TEST(StringExt, CompareStandardMatchesIdsWrittenDifferently) {
    using MaybeText = StringExt::MaybeText;
    struct Case {
        MaybeText a, b;
        bool same;
    };
    // Both sides are trimmed and lower-cased before comparing, so an empty text equals one of
    // blanks. A missing text equals another missing one but not an empty one, and spaces inside a
    // text still count.
    const std::vector<Case> cases = {
        {" Mango", "mango", true}, {"MANGO ", " mango ", true},      {"mango", "melon", false},
        {std::nullopt, "", false}, {"", std::nullopt, false},        {std::nullopt, std::nullopt, true},
        {"", "  ", true},          {"ice cream", "icecream", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExt::CompareStandard(c.a, c.b), c.same)
            << (c.a ? *c.a : "<none>") << " vs " << (c.b ? *c.b : "<none>");
}

TEST(StringExt, IsEmptyCountsMissingAsEmpty) {
    EXPECT_TRUE(StringExt::IsEmpty(std::nullopt));
    EXPECT_TRUE(StringExt::IsEmpty(""));
    // The text is not trimmed here, so a single blank is content, unlike in CompareStandard.
    EXPECT_FALSE(StringExt::IsEmpty(" "));
}

TEST(StringExt, LastSplitAndFlatten) {
    EXPECT_EQ(StringExt::LastSplit("ingreds_cream/fruits/mango", '/'), "mango");
    // Without a separator in the text the whole text is the last part; with one at its very end,
    // as below, the last part is empty.
    EXPECT_EQ(StringExt::LastSplit("mango", "/"), "mango");
    EXPECT_EQ(StringExt::LastSplit("a::b::c", "::"), "c");
    EXPECT_EQ(StringExt::LastSplit("trailing/", "/"), "");
    EXPECT_EQ(StringExt::Flatten({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(StringExt::Flatten({"only"}, ","), "only");
    EXPECT_EQ(StringExt::Flatten({}, ","), "");
}

// --- lists

TEST(ListExt, LookupsGiveNoneForMissingListsEmptyListsAndBadIndices) {
    const std::vector<int> empty;
    // The lookups take a list itself or a pointer to one, and a null pointer is treated like an
    // empty list.
    const std::vector<int>* missing = nullptr;
    const std::vector<int> list{4, 5, 6};
    EXPECT_EQ(ListExt::First(empty), std::nullopt);
    EXPECT_EQ(ListExt::First(missing), std::nullopt);
    EXPECT_EQ(ListExt::Last(empty), std::nullopt);
    EXPECT_EQ(ListExt::First(list), 4);
    EXPECT_EQ(ListExt::Last(list), 6);
    EXPECT_EQ(ListExt::TryGet(list, 2), 6);
    EXPECT_EQ(ListExt::TryGet(list, 3), std::nullopt);
    EXPECT_EQ(ListExt::TryGet(list, -1), std::nullopt);
    EXPECT_EQ(ListExt::TryGet(missing, 0), std::nullopt);
    EXPECT_TRUE(ListExt::IsEmpty(missing));
    EXPECT_TRUE(ListExt::IsEmpty(empty));
    EXPECT_FALSE(ListExt::IsEmpty(&list));
}

TEST(ListExt, ListsOfObjectsAnswerNoneWithNull) {
    int a = 1;
    // When the elements are pointers, none is answered with a plain null pointer and not with an
    // empty optional, so callers test a single level.
    const std::vector<int*> objects{&a};
    const std::vector<int*> none;
    EXPECT_EQ(ListExt::First(objects), &a);
    EXPECT_EQ(ListExt::Last(none), nullptr);
    EXPECT_EQ(ListExt::PickRandom(none), nullptr);
}

TEST(ListExt, PickRandomReachesEveryElementAndNothingElse) {
    const std::vector<std::string> one{"tap"};
    EXPECT_EQ(ListExt::PickRandom(one), "tap");
    const std::vector<int> list{1, 2, 3};
    EXPECT_EQ(Sample([&] { return *ListExt::PickRandom(list); }), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(ListExt::PickRandom(std::vector<int>{}), std::nullopt);
    // The cast is needed because a bare nullptr carries no element type from which the template
    // could be deduced.
    EXPECT_EQ(ListExt::PickRandom(static_cast<const std::vector<int>*>(nullptr)), std::nullopt);
}

TEST(ListExt, AddIfNotExistAppendsOnlyWhenNoElementMatches) {
    std::vector<std::string> ids{"mango"};
    // Builds the match test for one id. The inner lambda copies the id, so it does not depend on
    // the temporary string it was made from.
    auto sameAs = [](const std::string& id) {
        return [id](const std::string& e) { return StringExt::CompareStandard(e, id); };
    };
    // "Mango " matches "mango" once both are standardized, so nothing is added and the answer is
    // false.
    EXPECT_FALSE(ListExt::AddIfNotExist(ids, std::string("Mango "), sameAs("Mango ")));
    EXPECT_TRUE(ListExt::AddIfNotExist(ids, std::string("melon"), sameAs("melon")));
    EXPECT_EQ(ids, (std::vector<std::string>{"mango", "melon"}));
}

TEST(ListExt, RemoveLastTakesTheLastElementOut) {
    std::vector<int> list{1, 2};
    EXPECT_EQ(ListExt::RemoveLast(list), 2);
    EXPECT_EQ(ListExt::RemoveLast(list), 1);
    EXPECT_EQ(ListExt::RemoveLast(list), std::nullopt);
    EXPECT_TRUE(list.empty());
}

TEST(ListExt, LoopReverseWalksDownAndMarksTheEndsByIndex) {
    const std::vector<char> list{'a', 'b', 'c'};
    std::string walk;
    ListExt::LoopReverse(list, [&](char c, int idx, bool isFirst, bool isLast) {
        walk += c + std::to_string(idx) + (isFirst ? "F" : "") + (isLast ? "L" : "") + " ";
    });
    // The flags follow the index, not the order of the walk: c is visited first but is marked as
    // last, and a, visited last, as first. A single element carries both marks.
    EXPECT_EQ(walk, "c2L b1 a0F ");
    std::string single;
    ListExt::LoopReverse(std::vector<char>{'x'}, [&](char, int, bool isFirst, bool isLast) {
        single = std::string(isFirst ? "F" : "") + (isLast ? "L" : "");
    });
    EXPECT_EQ(single, "FL");
}

TEST(ListExt, LoopMapFoldAndToListKeepTheOrder) {
    const std::vector<int> list{1, 2, 3};
    std::vector<int> indices;
    ListExt::Loop(list, [&](int, int idx) { indices.push_back(idx); });
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ListExt::Map(list, [](int v) { return std::to_string(v * 10); }),
              (std::vector<std::string>{"10", "20", "30"}));
    // A left fold: the accumulator comes first and the elements in order.
    EXPECT_EQ(
        ListExt::Fold(list, std::string(">"), [](std::string acc, int v) { return acc + std::to_string(v); }),
        ">123");
    const int raw[] = {7, 8};
    EXPECT_EQ(ListExt::ToList(raw), (std::vector<int>{7, 8}));
    EXPECT_EQ(ListExt::ToList(std::array<int, 2>{1, 2}), (std::vector<int>{1, 2}));
}

// --- device, screen and camera

struct DeviceCase {
    const char* what;
    int width, height;
    float dpi;
    VDeviceType expected;
};

TEST(VDeviceTypeChecker, ClassifiesBySizeAndProportions) {
    // 1080 x 1920 at 361 dpi is 6.1 inches at 16:9; 1536 x 2048 at 256 dpi is 10 inches at 4:3;
    // 1000 x 2100 at 290.75 dpi is 8 inches at 2.1:1.
    const std::vector<DeviceCase> cases = {
        {"6.1-inch phone", 1080, 1920, 361, VDeviceType::Phone},
        {"10-inch 4:3 tablet", 1536, 2048, 256, VDeviceType::Tablet},
        {"10-inch tablet held sideways", 2048, 1536, 256, VDeviceType::Tablet},
        {"8-inch screen at 2.1:1", 1000, 2100, 290.75f, VDeviceType::Phone},
        {"exactly 2:1", 1200, 2400, 200, VDeviceType::Phone},
        {"6.4 inches at 4:3", 384, 512, 100, VDeviceType::Phone},
        {"6.6 inches at 4:3", 396, 528, 100, VDeviceType::Tablet},
        {"unknown density", 2048, 1536, 0, VDeviceType::Phone},
    };
    // The tablet rows at 4:3 set in at a diagonal between 6.4 and 6.6 inches. Size alone is not
    // enough: the 2:1 row is 6 by 12 inches, about 13.4 across, and still a phone. With a density
    // of 0 no size can be worked out, and the answer is a phone.
    for (const auto& c : cases) {
        // GetDeviceType is given no app and goes by the one that is alive, so every case builds
        // its own and releases it before the next.
        Platform::App app({.screenWidth = c.width, .screenHeight = c.height, .dpi = c.dpi});
        EXPECT_EQ(VDeviceTypeChecker::GetDeviceType(), c.expected) << c.what;
    }
}

TEST(ScreenExtensions, AspectRatioIsLongerOverShorterSide) {
    Platform::App app({.screenWidth = 640, .screenHeight = 1136});
    EXPECT_FLOAT_EQ(ScreenExtensions::AspectRatio(), 1136.0f / 640.0f);
    // Turning the screen swaps the sides, but the longer is still divided by the shorter, so the
    // ratio stays at 1.775.
    app.SetScreen(1136, 640, 0);
    EXPECT_FLOAT_EQ(ScreenExtensions::AspectRatio(), 1136.0f / 640.0f);
}

TEST(CameraExtensions, OrthoSizeFollowsTheViewportAndOrthoBoundsTheScreen) {
    Platform::App app({.screenWidth = 1000, .screenHeight = 500});
    auto& node = app.GetWorld().CreateRoot("camera");
    node.SetPosition({3, 4, -10});
    auto& cam = node.AddComponent<Platform::Camera>();
    cam.orthographicSize = 5;
    cam.viewport = {0, 0, 0.5f, 1};  // the left half of the screen: a square view

    // The orthographic size is half the height, so the view is 10 high. The viewport covers 500 by
    // 500 pixels, which makes the width 10 as well.
    const Vec2 size = CameraExtensions::OrthoSize(cam);
    EXPECT_FLOAT_EQ(size.x, 10);
    EXPECT_FLOAT_EQ(size.y, 10);

    // The bounds ignore the viewport and use the whole screen: 1000 by 500 is 2:1, so a height of
    // 10 gives a width of 20. The centre is the camera's own position, including its depth.
    const Platform::Bounds box = CameraExtensions::OrthoBounds(cam);
    EXPECT_EQ(box.center, Platform::Vec3(3, 4, -10));
    EXPECT_EQ(box.Size(), Platform::Vec3(20, 10, 0));
}

// --- debug facilities

TEST(Print, TxtFormatsAnyValueInItsColour) {
    EXPECT_EQ(Print::Txt("pour").GetText(), "<color=white>pour</color>");
    EXPECT_EQ(Print::Txt(42, "red").GetText(), "<color=red>42</color>");
    // Booleans are written as True with a capital, unlike the 1 or true of C++ streams.
    EXPECT_EQ(Print::Txt(true, "cyan").GetText(), "<color=cyan>True</color>");
}

#ifndef VELTO_DEBUG
// Compiled only where VELTO_DEBUG is undefined. The error list is cleared first, since an entry
// from an earlier test would look like output of these calls.
TEST(Print, ShippedBuildsWriteNothingAndAssertNothing) {
    Platform::Log::ClearErrors();
    Print::Error("broken", 1);
    Print::Warn("careful");
    Print::Log(Print::ColorName{"green"}, "x");
    Print::Log(Print::Txt("a"), Print::Txt("b", "red"));
    Assert::If(true, "failed");
    EXPECT_TRUE(Platform::Log::Errors().empty());
}
#endif

TEST(Assert, AMissingObjectIsReportedInEveryBuildAndAPresentOneIsNot) {
    Platform::Log::ClearErrors();
    int value = 1;
    // Present accepts raw pointers, optionals and shared pointers alike. The form with a second
    // argument names a node in its message, and a null node is written as <no node>.
    Assert::Present(&value, "never said");
    Assert::Present(std::optional<int>{2}, nullptr, "never said");
    Assert::Present(static_cast<int*>(nullptr), "missing");
    Assert::Present(std::shared_ptr<int>{}, nullptr, "missing on node");
    EXPECT_EQ(Platform::Log::Errors(), (std::vector<std::string>{"missing", "missing on node @<no node>"}));
    Platform::Log::ClearErrors();
}

TEST(Utils, TryCastToCallsBackOnlyForTheRightType) {
    Platform::App app;
    auto& node = app.GetWorld().CreateRoot("label");
    // An Image is a Graphic but not a Text, so the same pointer serves for a cast that succeeds
    // and one that must not call back.
    Platform::Component* c = &node.AddComponent<Platform::Image>();
    int asGraphic = 0, asText = 0;
    Utils::TryCastTo<Platform::Graphic>(c, [&](Platform::Graphic& g) {
        EXPECT_EQ(&g, node.GetComponent<Platform::Graphic>());
        ++asGraphic;
    });
    Utils::TryCastTo<Platform::Text>(c, [&](Platform::Text&) { ++asText; });
    // A null component must not call back either. The callback raises asText, which is expected to
    // stay 0, so a wrong call would be noticed.
    Utils::TryCastTo<Platform::Graphic>(static_cast<Platform::Component*>(nullptr),
                                        [&](Platform::Graphic&) { ++asText; });
    EXPECT_EQ(asGraphic, 1);
    EXPECT_EQ(asText, 0);
}
