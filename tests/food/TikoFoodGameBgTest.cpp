/*
 * Checks which background picture the game scene shows for the selected food. The component under
 * test sits on a node under "Props" whose renderer starts on "bg/plain". With prefix "bg", vanilla
 * leads to "bg/vanilla", while mint or no selection leaves the plain picture.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FoodRig.h"
#include "core/VCoreExt.h"
#include "food/TikoFoodGameBg.h"
#include "platform/io/Resources.h"

using namespace FoodTest;

namespace {

struct BgCase {
    const char* name;
    std::optional<std::string> selectedFood;
    std::string shownSprite;
};

void PrintTo(const BgCase& c, std::ostream* os) {
    *os << c.name;
}

class GameBgTest : public FoodRig, public ::testing::WithParamInterface<BgCase> {};

const BgCase kBgCases[] = {
    {"TheSelectedFoodsPictureIsShown", "vanilla", "bg/vanilla"},
    {"WithoutASelectionThePictureStays", std::nullopt, "bg/plain"},
    {"AFoodWithoutAPictureLeavesThePictureAsItWas", "mint", "bg/plain"},
};

}  // namespace

TEST_P(GameBgTest, PicksTheBackgroundOfTheSelectedFood) {
    Tiko::Food::TikoFoodGameBg* bg = nullptr;
    extraContent = [&bg](Platform::World& w) {
        auto& node = w.Find("Props")->CreateChild("Bg");
        bg = &node.AddComponent<Tiko::Food::TikoFoodGameBg>();
        bg->resourcePrefix = "bg";
        bg->sr = &node.AddComponent<Platform::SpriteRenderer>();
        bg->sr->sprite = Platform::Resources::LoadSprite("bg/plain");
    };
    Boot("Menu");
    // The choice has to be stored after the menu has booted and before the game scene loads,
    // because the test makes no later call that would tell the background about it.
    System().SelectedFood = GetParam().selectedFood;
    Velto::VCoreExt::LoadScene(Loader(), "Game");
    ASSERT_TRUE(StepUntilShown("Game"));
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(bg->sr->sprite, nullptr);
    EXPECT_EQ(bg->sr->sprite->name, GetParam().shownSprite);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, GameBgTest, ::testing::ValuesIn(kBgCases));
