/*
 * Checks three small helpers: a switch between two materials that subscribers can watch, a record
 * pairing an id with a shared sprite, and a double-tap test based on the wall clock. The tap cases
 * run on a fake clock that reads a field of the fixture, so each step sets the time before it
 * taps.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "ui/SpriteModel.h"
#include "ui/TikoDoubleTapChecker.h"
#include "ui/TikoMaterialToggler.h"

namespace {

using Platform::Material;

TEST(TikoMaterialToggler, StartsEmptyAndPublishesEachSwitchEvenARepeatedOne) {
    Tiko::TikoMaterialToggler toggler(Material::Normal, Material::Locked);
    EXPECT_FALSE(toggler.CurMaterial.Value().has_value());
    std::vector<std::optional<Material>> seen;
    // Subscribing does not replay the current empty value, so the list holds just the three
    // switches.
    toggler.CurMaterial.Subscribe([&](std::optional<Material> m) { seen.push_back(m); });
    toggler.SetSecond();
    toggler.SetFirst();
    toggler.SetFirst();
    EXPECT_EQ(seen,
              (std::vector<std::optional<Material>>{Material::Locked, Material::Normal, Material::Normal}));
}

TEST(SpriteModel, KeepsTheIdAndTheSharedSprite) {
    auto sprite = std::make_shared<Platform::Sprite>();
    const Tiko::SpriteModel model("mango", sprite);
    EXPECT_EQ(model.id, "mango");
    EXPECT_EQ(model.sprite, sprite);
    EXPECT_EQ(Tiko::SpriteModel().sprite, nullptr);
}

// One step of a tap sequence: the wall clock reads `at`, optionally the checker is cleared first.
struct TapStep {
    // In milliseconds, like the limit it is checked against.
    double at;
    bool expected;
    bool clearFirst = false;
};

struct DoubleTapCase {
    const char* name;
    double limitMs;
    std::vector<TapStep> steps;
};

void PrintTo(const DoubleTapCase& c, std::ostream* os) {
    *os << c.name;
}

class TikoDoubleTapCheckerTest : public ::testing::TestWithParam<DoubleTapCase> {
  protected:
    TikoDoubleTapCheckerTest() {
        Platform::Clock::SetOverride([this] { return now; });
    }
    // The override is static state and its closure holds this fixture's address, so it has to be
    // removed before the fixture goes.
    ~TikoDoubleTapCheckerTest() override { Platform::Clock::SetOverride(nullptr); }

    double now = 0;
};

TEST_P(TikoDoubleTapCheckerTest, AnswersEachTapByTheTimeSinceTheRememberedOne) {
    const DoubleTapCase& c = GetParam();
    Tiko::TikoDoubleTapChecker checker(c.limitMs);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const TapStep& step = c.steps[i];
        if (step.clearFirst) checker.Clear();
        now = step.at;
        EXPECT_EQ(checker.Tap(), step.expected) << "tap " << i << " at " << step.at << " ms";
    }
}

// A pair needs a gap strictly below the limit. 1200 - 1000 = 200 makes a pair and forgets it, so
// 1201 starts over. 1400 - 1000 = 400 is too slow, but 1400 is remembered and 1500 pairs with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TikoDoubleTapCheckerTest,
    ::testing::Values(
        DoubleTapCase{"TwoQuickTapsThenAThird", 300, {{1000, false}, {1200, true}, {1201, false}}},
        DoubleTapCase{"ASlowSecondTapStartsANewPair", 300, {{1000, false}, {1400, false}, {1500, true}}},
        DoubleTapCase{"ExactlyTheLimitIsTooSlow", 300, {{1000, false}, {1300, false}}},
        DoubleTapCase{"ClearForgetsTheFirstTap", 300, {{1000, false}, {1100, false, true}, {1150, true}}}));

}  // namespace
