#include <gtest/gtest.h>

#ifdef ICECREAM_HAVE_SDL
#include <cmath>
#include <functional>
#include <string>

#include <algorithm>
#include <fstream>
#include <vector>
#include "e2e/ScreenRig.h"

#include "core/MathExtensions.h"
#include "food/TikoFoodGameBiteable.h"
#include "food/TikoFoodGameButton.h"
#include "food/TikoFoodGamePourableBase.h"
#include "food/TikoFoodGamePourableScheduler.h"
#include "food/TikoFoodGameScrollSnap.h"
#include "food/TikoFoodGameStirableBase.h"
#include "food/TikoFoodGameStirrerBase.h"
#include "food/TikoFoodGameToppingTarget.h"
#include "food/TikoFoodGameToppingTargetItem.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameCreamIngredMixable.h"
#include "icecream/ZeliGameIceBoxScroll.h"
#include "icecream/ZeliGameIceBoxScrollGroup.h"
#include "icecream/ZeliGameIceCone.h"
#include "icecream/ZeliGameIceCream.h"
#include "icecream/ZeliGamePageDecorate.h"
#include "icecream/ZeliGamePageMixing.h"
#include "icecream/ZeliGameScrollToppingItem.h"
#include "icecream/ZeliGameScrollToppings.h"
#include "platform/App.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/sdl/SdlImageFile.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"

namespace {

using Platform::Vec2;
using Platform::Sdl::ImagePixels;
using Tiko::IceCream::ZeliGameController;

/// What the real game draws offscreen while a child works in it, read back pixel by pixel.
/// ICECREAM_SHOT_DIR, when set, keeps the pictures for a look.
class KitchenLooks : public ScreenTest::ScreenRig {
  protected:
    void SetUp() override { Start("make"); }
    void TearDown() override {
        Scenes::SetLaunchOptions({});
        ScreenRig::TearDown();
    }
    void Start(const std::string& mode) {
        app.reset();
        Open(1136, 640, 0);
        if (HasFatalFailure()) return;
        Scenes::SetLaunchOptions({.mode = mode});
        ASSERT_TRUE(app->Scenes().LoadSceneNow("Game"));
        Step(2);
    }
    void TapScreen(Vec2 at) {
        app->QueuePointerDown(0, at);
        app->QueuePointerUp(0, at);
        Step(1);
    }
    void TapButton(const Tiko::Food::TikoFoodGameButton& btn) {
        ASSERT_TRUE(Until([&] { return btn.GetNode().ActiveSelf() && !btn.IsMoving() && !btn.IsWaiting(); }));
        const auto c = btn.GetNode().Rect()->WorldCorners();
        TapScreen({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    }
    /// Presses at from and moves through the points, a frame each; lifts at the last.
    void Drag(Vec2 from, const std::vector<Vec2>& through) {
        app->QueuePointerDown(0, Screen(from));
        Step(1);
        for (Vec2 p : through) {
            app->QueuePointerMove(0, Screen(p));
            Step(1);
        }
        app->QueuePointerUp(0, Screen(through.back()));
        Step(1);
    }
    ZeliGameController& Gc() const { return *app->GetWorld().FindComponent<ZeliGameController>(); }
    Tiko::IceCream::ZeliGamePageDecorate& Decorate() const {
        return *app->GetWorld().FindComponent<Tiko::IceCream::ZeliGamePageDecorate>(true);
    }
    /// A decorating game with a chocolate scoop under a mango one, the toppings shown.
    void ToToppingsWithTwoScoops() {
        std::ofstream(data.Path() / "tikoRecipes.json")
            << R"({"ingreds":[],"recipes":[{"id":"mango","isUnlocked":true,"isNew":false},)"
               R"({"id":"chocolate","isUnlocked":true,"isNew":false}]})";
        Start("decorate");
        if (HasFatalFailure()) return;
        auto& page = Decorate();
        TapButton(*page.btnNext);
        auto& box = *page.iceBoxScroll;
        ASSERT_TRUE(Until([&] { return box.GetNode().ActiveSelf() && !box.IsSliding(); }));
        for (int i = 0; i < 2; ++i) {
            auto* tub = box.Pages().front()->Items().at(static_cast<std::size_t>(i));
            TapScreen(Screen(tub->GetNode().Position().XY()));
            ASSERT_TRUE(Until([&] { return !page.iceCone->IsStacking; }));
        }
        TapButton(*page.btnNext);
        auto& toppings = *page.toppingsScroll;
        ASSERT_TRUE(Until([&] { return toppings.GetNode().ActiveSelf() && !toppings.IsSliding(); }));
    }
    /// Where a topping lies in the panel.
    Vec2 Item(const std::string& id) const {
        for (auto* i : app->GetWorld().FindComponents<Tiko::IceCream::ZeliGameScrollToppingItem>(true))
            if (i->id == id) return i->GetNode().Position().XY();
        ADD_FAILURE() << id;
        return Vec2{};
    }
    Vec2 Screen(Vec2 world) const {
        const auto p = Gc().renderCamera->WorldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    bool Until(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step(1);
        }
        return done();
    }
    ImagePixels Shoot(const std::string& name) {
        const auto file = ShotFile(name + ".png");
        EXPECT_TRUE(sdl->SaveScreenshot(file));
        ImagePixels img;
        EXPECT_TRUE(Platform::Sdl::ReadImage(file, img));
        return img;
    }
    /// The picture's pixel under a world point (pictures count rows from the top).
    static ImagePixels::Rgba At(const ImagePixels& img, Vec2 screen) {
        return img.At(static_cast<int>(std::lround(screen.x)),
                      img.height - 1 - static_cast<int>(std::lround(screen.y)));
    }
    static int Difference(ImagePixels::Rgba a, ImagePixels::Rgba b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(KitchenLooks, WhileMixingTheBeatersDipIntoTheCreamAndTheFlavourSwirls) {
    auto& page = *app->GetWorld().FindComponent<Tiko::IceCream::ZeliGamePageMixing>(true);
    // Pouring and stirring are played elsewhere; here they are only got through.
    auto& scheduler = *page.pourableGroup;
    ASSERT_TRUE(Until([&] {
        if (auto* c = scheduler.Current(); c && !c->IsDone.Value()) c->ForceDone();
        return scheduler.IsDone.Value();
    }));
    ASSERT_TRUE(Until([&] { return page.srSpinInstruction->GetNode().ActiveSelf(); }));
    // The spoon stirred round for real: it takes its hint away.
    const Vec2 spoon = page.stirrerReadyPos->Position().XY();
    app->QueuePointerDown(0, Screen(spoon + Vec2{1.5f, 0}));
    Step(1);
    for (int f = 0; f < 220 && !page.stirrer->stirTarget->IsDone.Value(); ++f) {
        const float a = static_cast<float>(f) * 0.2f;
        app->QueuePointerMove(0, Screen(spoon + Vec2{1.5f * std::cos(a), std::sin(a)}));
        Step(1);
    }
    app->QueuePointerUp(0, Screen(spoon));
    ASSERT_TRUE(Until([&] { return page.selectIngredScroll->GetNode().ActiveSelf(); }));
    Gc().SelectCreamIngred("strawberry", Platform::Resources::LoadSprite("ingreds_cream/strawberry"));
    ASSERT_TRUE(Until([&] { return page.btnNext->GetNode().ActiveSelf() && !page.btnNext->IsMoving(); }));
    const auto corners = page.btnNext->GetNode().Rect()->WorldCorners();
    const Vec2 next{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    app->QueuePointerDown(0, next);
    app->QueuePointerUp(0, next);
    auto& cream = *page.mixedCream;
    ASSERT_TRUE(Until([&] { return cream.CanDrag() && !cream.IsMixerFlying(); }));

    // Taken by its head and circled for a second.
    Platform::Node& mixer = cream.srMixer->GetNode();
    const Vec2 head = mixer.Position().XY() + Vec2{0, 2.6f};
    app->QueuePointerDown(0, Screen(head));
    Step(1);
    for (int f = 0; f < 60; ++f) {
        const float a = static_cast<float>(f) * 0.25f;
        app->QueuePointerMove(0, Screen(head + Vec2{1.6f * std::cos(a) - 1.6f, 0.4f * std::sin(a)}));
        Step(1);
    }
    const ImagePixels mixing = Shoot("mixing_beaters_in_cream");
    const Vec2 tips = mixer.Position().XY() + Vec2{0, 0.15f};
    const Vec2 body = mixer.Position().XY() + Vec2{0, 2.6f};
    EXPECT_GT(cream.srSwirl->color.a, 0.5f);
    mixer.SetActive(false);
    Step(1);
    const ImagePixels without = Shoot("mixing_without_mixer");
    mixer.SetActive(true);
    EXPECT_LT(Difference(At(mixing, Screen(tips)), At(without, Screen(tips))), 30)
        << "the cream closes over the tips of the beaters";
    EXPECT_GT(Difference(At(mixing, Screen(body)), At(without, Screen(body))), 60)
        << "the mixer shows above it";
    app->QueuePointerUp(0, Screen(head));
    Step(1);
}

TEST_F(KitchenLooks, AShakenJarShowersTheScoopsWithPiecesThatAllLieOnTheIceCream) {
    ToToppingsWithTwoScoops();
    if (HasFatalFailure()) return;
    auto& page = Decorate();
    auto& cone = *page.iceCone;
    auto& toppings = *page.toppingsScroll;
    const Vec2 at = Vec2{cone.GetNode().Position().x, 0};
    // Chocolate syrup on the top scoop, then the rainbow jar shaken across both scoops twice.
    const Vec2 syrup = Item("syrup_chocolate");
    const Vec2 top = cone.Creams()[1]->GetNode().Position().XY();
    Drag(syrup, {syrup + Vec2{0.4f, 0}, syrup + Vec2{1.5f, 0}, top});
    Step(40);
    TapScreen(Screen(toppings.GetNode().Find("Kind_sprinkle")->Position().XY()));
    Step(2);
    const Vec2 jar = Item("sprinkle_rainbow");
    std::vector<Vec2> path{jar + Vec2{0.4f, 0}, jar + Vec2{1.5f, 0}};
    const Vec2 left = at + Vec2{-1.1f, 1.6f}, right = at + Vec2{1.1f, 1.6f};
    for (int pass = 0; pass < 4; ++pass)
        for (int i = 0; i <= 12; ++i) {
            const float t = static_cast<float>(i) / 12;
            Vec2 p = pass % 2 == 0 ? Vec2::Lerp(left, right, t) : Vec2::Lerp(right, left, t);
            p.y -= 0.4f * static_cast<float>(pass);
            path.push_back(p);
        }
    Drag(jar, path);
    Step(60);
    const ImagePixels sprinkled = Shoot("sprinkled_ice_cream");

    std::vector<Vec2> pieces;
    for (auto* piece : page.toppingTarget->Items())
        if (!piece->IsTrashing() && piece->GetNode().ActiveSelf())
            pieces.push_back(piece->GetNode().Position().XY());
    EXPECT_GE(pieces.size(), 20u) << "a shower of pieces";
    EXPECT_EQ(static_cast<int>(pieces.size()), cone.ToppingCount());
    // Without the pieces, and without the whole ice cream: every piece lies where the ice cream is drawn.
    Platform::Node& sprinkles = *page.toppingTarget->GetNode().Parent()->Find("Sprinkles");
    sprinkles.SetActive(false);
    Step(1);
    const ImagePixels bare = Shoot("sprinkled_ice_cream_without_pieces");
    // The ice cream's outline, drawn black: a light highlight on a scoop can be as pale as the wall.
    Platform::Node& food = *cone.GetNode().Find("Food");
    std::vector<std::pair<Platform::SpriteRenderer*, Platform::Color>> colours;
    for (auto* sr : food.GetComponentsInChildren<Platform::SpriteRenderer>()) {
        colours.emplace_back(sr, sr->color);
        sr->color = Platform::Color{0, 0, 0, sr->color.a};
    }
    Step(1);
    const ImagePixels outline = Shoot("sprinkled_ice_cream_outline");
    for (auto& [sr, c] : colours) sr->color = c;
    food.SetActive(false);
    Step(1);
    const ImagePixels empty = Shoot("sprinkled_ice_cream_without_ice_cream");
    food.SetActive(true);
    sprinkles.SetActive(true);
    int inAir = 0;
    for (Vec2 p : pieces)
        if (Difference(At(outline, Screen(p)), At(empty, Screen(p))) < 20) ++inAir;
    EXPECT_EQ(inAir, 0) << "pieces over no ice cream";
    // Nothing of the jar stays: away from the ice cream the picture is the kitchen's.
    EXPECT_FALSE(app->GetWorld().FindDeep("DraggedTopping")->ActiveSelf());
    int changed = 0;
    for (int y = 0; y < sprinkled.height; y += 4)
        for (int x = 0; x < sprinkled.width; x += 4)
            if (Difference(sprinkled.At(x, y), bare.At(x, y)) > 30) ++changed;
    EXPECT_GE(changed, 30) << "the pieces show";
    EXPECT_EQ(cone.Creams()[1]->srSyrup->GetNode().LocalScale().y, 1.0f);
}

// --- bites, each in a fresh game

struct BiteCase {
    const char* name;
    Vec2 at;   // from the cone's rim, world units
    int taps;  // there, a frame apart
    int rays;  // of 16 from its middle, at least this many meet the food round it
};
void PrintTo(const BiteCase& c, std::ostream* os) {
    *os << c.name;
}

class BiteLooks : public KitchenLooks, public ::testing::WithParamInterface<BiteCase> {
  protected:
    // The bite's size and turn are drawn at random.
    void SetUp() override { Velto::MathExtensions::Seed(11); }
};

// The mango scoop on the chocolate one, a caramel cap on top, bitten in one place: inside the bite the
// kitchen shows as if the ice cream were not there, round it runs a cut edge darker than both the kitchen
// and the food was, and away from it nothing changed.
TEST_P(BiteLooks, ABiteShowsTheKitchenBehindRingedByADarkerCutEdge) {
    ToToppingsWithTwoScoops();
    if (HasFatalFailure()) return;
    auto& page = Decorate();
    auto& cone = *page.iceCone;
    const Vec2 syrup = Item("syrup_caramel");
    Drag(syrup, {syrup + Vec2{0.4f, 0}, syrup + Vec2{1.5f, 0}, cone.Creams()[1]->GetNode().Position().XY()});
    Step(40);
    TapButton(*page.btnNext);
    auto& food = *page.biteable;
    ASSERT_TRUE(Until([&] { return food.IsEnabled.Value(); }));
    Step(60);

    const BiteCase& c = GetParam();
    const std::string name = std::string("bite_") + c.name;
    const ImagePixels before = Shoot(name + "_before");
    const Vec2 at = cone.GetNode().Position().XY() + c.at;
    for (int i = 0; i < c.taps; ++i) TapScreen(Screen(at));
    ASSERT_EQ(food.BiteObjects().size(), 1u) << "a bite again in the same place widens the first";
    ASSERT_FALSE(food.IsEaten.Value());
    // Its crumbs have fallen and faded within a second.
    Step(60);
    const ImagePixels bitten = Shoot(name);
    Platform::Node& all = *cone.GetNode().Find("Food");
    all.SetActive(false);
    Step(1);
    const ImagePixels behind = Shoot(name + "_behind");
    all.SetActive(true);

    // Round the bite where it rests: a second tap during the first one's jolt lands a little off and
    // widens the first bite where that stands.
    const Vec2 centre = Screen(food.BiteObjects().front()->GetNode().Position().XY());
    constexpr double kRay = 3.14159265358979 / 8;  // between 16 rays round the middle
    const auto along = [&](const ImagePixels& img, int r, double a) {
        return At(img,
                  centre + Vec2{static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
    };
    const auto lightness = [](ImagePixels::Rgba p) { return (p.r * 3 + p.g * 6 + p.b) / 10; };
    const auto apart = [](ImagePixels::Rgba p, ImagePixels::Rgba q) {
        return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    };
    // A bite of the smallest size shows the kitchen 18 pixels out from its middle; the camera shows 43
    // pixels a unit.
    int unlike = 0;
    for (int r = 0; r <= 12; r += 3)
        for (int k = 0; k < 16; ++k)
            unlike += apart(along(bitten, r, k * kRay), along(behind, r, k * kRay)) > 6;
    EXPECT_EQ(unlike, 0) << "of 80 pixels in the hole, unlike the kitchen";

    // Out along each ray, the first pixel unlike the kitchen within the bite's reach (its tooth marks
    // stand 0.59 units out at its scale) starts the cut edge: within its 6 pixels, one darker than the
    // kitchen there by 40 and than the food was by 20.
    const float scale = food.BiteObjects().front()->GetNode().LocalScale().x;
    const int reach = static_cast<int>(Screen(at + Vec2{0.59f * scale, 0}).x - Screen(at).x) + 2;
    int rays = 0, edged = 0;
    for (int k = 0; k < 16; ++k) {
        const double a = k * kRay;
        int d = 12;
        while (d <= reach && apart(along(bitten, d, a), along(behind, d, a)) <= 24) ++d;
        if (d > reach) continue;
        ++rays;
        bool cut = false;
        for (int e = d; e < d + 6; ++e) {
            const int l = lightness(along(bitten, e, a));
            cut =
                cut || (l + 40 <= lightness(along(behind, e, a)) && l + 20 <= lightness(along(before, e, a)));
        }
        edged += cut;
    }
    EXPECT_GE(rays, c.rays) << "rays meeting the food round the bite";
    EXPECT_EQ(edged, rays) << "rays meeting a darker cut edge";

    // Beyond the cut edge (the band is the bite's picture made wider by its edge width on each side,
    // so the tooth marks' tips stand out by as much again), the ice cream is as it was, its soft
    // outline included: the jolt put it back and no crumb lies about.
    const Platform::SpriteMask& mask = *food.BiteObjects().front();
    const Platform::Rect local = mask.sprite->LocalRect();
    const float grown = 1 + 2 * mask.edgeWidth / std::min(std::abs(local.width), std::abs(local.height));
    // The scaled mask is sampled smoothly, so its outline softens a pixel or so beyond the band.
    const float around = Screen(at + Vec2{0.59f * grown * scale, 0}).x - Screen(at).x + 3;
    int changed = 0;
    for (int y = 170; y < 550; ++y)
        for (int x = 490; x < 646; ++x) {
            const Vec2 p = Vec2{static_cast<float>(x), static_cast<float>(bitten.height - 1 - y)} - centre;
            if (p.Length() > around) changed += apart(bitten.At(x, y), before.At(x, y)) > 8;
        }
    EXPECT_EQ(changed, 0) << "pixels of the ice cream's place changed away from the bite";
}

// From the rim: the chocolate scoop shows from 0 to 1.7 up, the mango one over it to 4 with its caramel
// cap from 2.8; the cone reaches 3.5 down.
INSTANTIATE_TEST_SUITE_P(Places, BiteLooks,
                         ::testing::Values(BiteCase{"ScoopMiddle", {-0.5f, 1.05f}, 1, 16},
                                           BiteCase{"AcrossTwoScoops", {0.7f, 1.7f}, 1, 16},
                                           BiteCase{"OverTheSyrupCap", {-0.3f, 3.3f}, 1, 16},
                                           BiteCase{"OnTheCone", {0, -1.6f}, 1, 16},
                                           BiteCase{"HalfOutside", {1.5f, 1.1f}, 1, 8},
                                           // the second while the first still jolts the food
                                           BiteCase{"TheSamePlaceTwice", {0.3f, 2.5f}, 2, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#endif
