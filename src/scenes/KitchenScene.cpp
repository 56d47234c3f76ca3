#include "scenes/KitchenScene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/NodeNames.h"
#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameButton.h"
#include "food/TikoFoodGameChopContainer.h"
#include "food/TikoFoodGameChoppable.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodGameDough.h"
#include "food/TikoFoodGameDoughPeel.h"
#include "food/TikoFoodGameFryingIngred.h"
#include "food/TikoFoodGameFryingIngredPourable.h"
#include "food/TikoFoodGameFryingPan.h"
#include "food/TikoFoodGameGratter.h"
#include "food/TikoFoodGameGratterPiece.h"
#include "food/TikoFoodGameGratterTarget.h"
#include "food/TikoFoodGameIngredGroup.h"
#include "food/TikoFoodGameKnife.h"
#include "food/TikoFoodGamePageBase.h"
#include "food/TikoFoodGameRollingPin.h"
#include "food/TikoFoodGameStove.h"
#include "food/TikoFoodSystem.h"
#include "input/VDraggable.h"
#include "input/VParticlePool.h"
#include "input/VTappableCollider.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "scenes/SceneKit.h"
#include "ui/TikoHudTutorFinger.h"

namespace Names = Velto::NodeNames;

namespace Scenes {

namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vec2;
using Platform::Vec3;
using namespace Tiko::Food;

// The food variant of every tool here: the board's foods and the pan's tray are made for it.
constexpr const char* kFood = "picnic";

// --- world places (world units; the camera shows 15 units of height, tablets at least x within +-10)
// Chopping: the food lies on the board, the knife waits to its right; slices fly off to the right.
constexpr Vec2 kBoard{0, -2.5f};
constexpr Vec2 kChopPos{-0.5f, -2.05f};
constexpr Vec2 kFoodStart{-19, -2.05f};  // off the left edge of the widest phone
constexpr Vec2 kFoodDone{19, -2.05f};    // off the right edge, slices and all
constexpr Vec2 kKnifeHome{6.5f, -1.2f};
constexpr Vec2 kKnifeCollider{1.5f, 4};
constexpr Vec2 kKnifeMiddle{0, 2.5f};  // the knife's pivot sits half a unit below its edge
constexpr Vec2 kChopOffset{1.0f, -0.35f};
constexpr float kSliceWidth = 0.5f;
constexpr float kFirstSliceX = 1.75f;  // the foods' right ends, from their middle
constexpr float kFoodWidth = 4;

// Grating: the grater stands on the dish, the cheese at its foot, so the first rub lands on the dish.
constexpr Vec2 kDish{0, -3.2f};
constexpr Vec2 kGrater{1.5f, -1.55f};
constexpr Vec2 kGraterCollider{2.4f, 3.2f};
constexpr Vec2 kCheeseOnGrater{0, -1.35f};
constexpr Vec2 kCheeseSlide{0.35f, 0};
constexpr int kPiecesForADish = 5;  // a dish holds a row of five heaps, a unit apart

// Dough: rolled on the pastry board between two heights, then carried off on the peel.
constexpr Vec2 kPastryBoard{0, -3.3f};
constexpr Vec2 kDough{0, -2.6f};
constexpr Vec2 kPin{0, 1.0f};
constexpr float kPinTop = 2.0f;
constexpr float kPinBottom = -2.3f;
constexpr Vec2 kPinCollider{5, 1.4f};
constexpr float kPinAway = 20;  // once the dough is flat the pin rolls off the right edge
constexpr Vec2 kPeelStart{-19, -2.9f};
constexpr Vec2 kPeelExit{-19, -2.9f};

// Frying: the pan on the stove at the left, the tray slides in to the right of it.
constexpr Vec2 kStove{-3.5f, -3.5f};
constexpr Vec2 kPan{-3.0f, -2.2f};
constexpr Vec2 kKnob{-6.0f, -3.8f};
constexpr Vec2 kKnobCollider{1.4f, 1.4f};
constexpr Vec2 kLed{-4.7f, -3.8f};
constexpr Vec2 kTrayStart{16, 0};  // the tray itself slides to the world's middle
constexpr Vec2 kTrayPicture{6.2f, -3.9f};
constexpr Vec2 kOil{4.3f, -2.4f};
constexpr Vec2 kOilPour{0.7f, 1.6f};  // the bottle tips over the pan from here
constexpr Vec2 kOilSpout{-0.1f, 1.2f};
constexpr float kOilTilt = 110;
// Where the sausage and the mushroom lie on the tray. A solid ingredient lands on the pan's own spot,
// so each of their pictures hangs off its node by where it belongs in the pan (the pivot of its art):
// the sausage left of the middle, the mushroom right, side by side on the oil.
constexpr Vec2 kSausage{6.2f, -3.3f};
constexpr Vec2 kMushroom{8.2f, -3.05f};

// --- sorting orders
constexpr int kOrderBackground = -100;
constexpr int kOrderBase = 10;  // boards, dish, stove
constexpr int kOrderFood = 20;
constexpr int kOrderSlice = 22;
constexpr int kOrderTool = 30;
constexpr int kOrderEffects = 50;
constexpr int kOrderFinger = 900;

// --- HUD places (canvas units of the 1136 x 640 reference layout)
constexpr Vec2 kNextSize{140, 140};
constexpr Vec2 kNextShow{-110, 110};  // from the bottom-right corner
constexpr Vec2 kNextHide{160, 110};

constexpr Color kCarrot{1.0f, 0.6f, 0.27f, 1};
constexpr Color kSteam{1, 1, 1, 0.8f};

// --- the kitchen's effects
/// A burst of twinkles in a colour.
EffectLook Twinkles(Color c, int count, float radius) {
    return {.sprite = "particles/sparkle",
            .look = {.startColor = c,
                     .endColor = {c.r, c.g, c.b, 0},
                     .sortingOrder = kOrderEffects,
                     .duration = 0.1f,
                     .bursts = {{0, count}},
                     .lifetime = {0.5f, 0.9f},
                     .speed = {1.5f, 3},
                     .size = {0.25f, 0.45f},
                     .sizeOverLifeEnd = 0.3f,
                     .shapeRadius = radius,
                     .angularSpeedMax = 120}};
}
// Little bits jumping off the board at each cut.
const EffectLook kChop{.sprite = "particles/crumb",
                       .look = {.startColor = kCarrot,
                                .endColor = {1, 1, 1, 0},
                                .sortingOrder = kOrderEffects,
                                .duration = 0.1f,
                                .bursts = {{0, 6}},
                                .lifetime = {0.3f, 0.5f},
                                .speed = {1.5f, 2.5f},
                                .size = {0.12f, 0.22f},
                                .spreadDegrees = 120,
                                .gravity = 8}};
// Cheese flakes falling from the grater while it moves.
const EffectLook kGrating{.sprite = "particles/crumb",
                          .look = {.startColor = Palette::Lemon,
                                   .endColor = {1, 0.9f, 0.5f, 0},
                                   .sortingOrder = kOrderEffects,
                                   .loop = true,
                                   .rateOverTime = 14,
                                   .lifetime = {0.3f, 0.5f},
                                   .speed = {0.5f, 1.2f},
                                   .size = {0.12f, 0.2f},
                                   .directionDegrees = -90,
                                   .spreadDegrees = 60,
                                   .shapeRadius = 0.3f,
                                   .gravity = 6}};
// A puff of flour at each flatter picture of the dough.
const EffectLook kFlour{.sprite = "particles/bubble",
                        .look = {.startColor = {1, 1, 1, 0.9f},
                                 .endColor = {1, 1, 1, 0},
                                 .sortingOrder = kOrderEffects,
                                 .duration = 0.1f,
                                 .bursts = {{0, 12}},
                                 .lifetime = {0.4f, 0.8f},
                                 .speed = {1, 2.2f},
                                 .size = {0.25f, 0.5f},
                                 .sizeOverLifeEnd = 1.5f,
                                 .spreadDegrees = 160,
                                 .shapeRadius = 1.5f}};
// Oil dripping from the bottle while it pours.
const EffectLook kOilDrip{.sprite = "particles/drop",
                          .look = {.startColor = Palette::Lemon,
                                   .endColor = {1, 0.9f, 0.4f, 0.4f},
                                   .sortingOrder = kOrderEffects,
                                   .loop = true,
                                   .rateOverTime = 18,
                                   .lifetime = 0.35f,
                                   .speed = {0.5f, 1},
                                   .size = {0.15f, 0.25f},
                                   .directionDegrees = -90,
                                   .spreadDegrees = 20,
                                   .gravity = 10}};
// Steam rising from the hot pan for as long as the stove is on.
const EffectLook kHeat{.sprite = "particles/bubble",
                       .look = {.startColor = kSteam,
                                .endColor = {1, 1, 1, 0},
                                .sortingOrder = kOrderEffects,
                                .loop = true,
                                .rateOverTime = 6,
                                .lifetime = {0.8f, 1.4f},
                                .speed = {0.6f, 1.2f},
                                .size = {0.3f, 0.6f},
                                .sizeOverLifeEnd = 1.8f,
                                .spreadDegrees = 30,
                                .shapeRadius = 1.2f}};

std::shared_ptr<const Platform::Sprite> Art(const std::string& name) {
    return Platform::Resources::LoadSprite("kitchen/" + name);
}

/// Something the finger takes: a collider and a drag handler on the node.
Velto::TwoDee::VDraggable& Grabbable(Node& node, Vec2 size, Vec2 offset = {0, 0}) {
    auto& box = node.AddComponent<Platform::BoxCollider2D>();
    box.size = size;
    box.offset = offset;
    return node.AddComponent<Velto::TwoDee::VDraggable>();
}

// --- the scene's own pieces

/// The kitchen's controller: every tool here is made for one food variant, chosen for the scene's
/// lifetime only (the ice-cream game runs without one).
class KitchenController : public TikoFoodGameController {
  public:
    void InitSceneController(Velto::ISceneStarter& starter) override {
        if (Velto::VEngine* engine = starter.Engine())
            if (auto* system = engine->GetSystem<TikoFoodSystem>(true)) {
                _system = system;
                _previous = system->SelectedFood;
                system->SelectedFood = kFood;
            }
        TikoFoodGameController::InitSceneController(starter);
    }

  protected:
    void Destroyed() override {
        if (_system) _system->SelectedFood = _previous;
    }

  private:
    TikoFoodSystem* _system = nullptr;
    std::optional<std::string> _previous;
};

/// One tool's page: the builder hands it what to do when it is shown and when its tool is done.
class KitchenPage : public TikoFoodGamePageBase {
  public:
    std::function<void(KitchenPage&)> onShow;
    Velto::ScopedSubscription doneSubscription;
    std::vector<Velto::ScopedSubscription> subscriptions;

    void HideFinger() const {
        if (GameController() && GameController()->tutorFinger) GameController()->tutorFinger->ResetAndHide();
    }

    void OnShow() override {
        TikoFoodGamePageBase::OnShow();
        if (onShow) onShow(*this);
    }
};

std::vector<Velto::TwoDee::TemplateConfig> Effects() {
    auto effect = [](const char* name, const EffectLook& look) -> Platform::NodeTemplate {
        return {name, [look](Node& n) { AddEffect(n, look); }};
    };
    std::vector<Velto::TwoDee::TemplateConfig> out;
    out.push_back(PooledEffect("ready", effect("Twinkles", Twinkles(Palette::Lemon, 10, 1.2f))));
    out.push_back(PooledEffect("done", effect("Twinkles", Twinkles(Palette::Strawberry, 14, 1.5f))));
    out.push_back(PooledEffect("chop", effect("Chop", kChop)));
    out.push_back(PooledEffect("grating", effect("Grating", kGrating)));
    out.push_back(PooledEffect("flour", effect("Flour", kFlour)));
    out.push_back(PooledEffect("oil", effect("Oil", kOilDrip)));
    out.push_back(PooledEffect("sizzle", effect("Twinkles", Twinkles(Palette::Lemon, 8, 0.8f))));
    out.push_back(PooledEffect("heat", effect("Heat", kHeat)));
    return out;
}

// --- the tools

/// One food for the board: the whole food, its slices from its right end leftwards, and the fill
/// material that cuts the rest of it.
void AddChoppable(Node& tray, const std::string& id, int slices) {
    Node& node = Place(tray, id, kFoodStart);
    auto& food = node.AddComponent<TikoFoodGameChoppable>();
    food.wholeRenderer =
        &MakeSprite(node, {.name = Names::kWhole, .sprite = "kitchen/" + id, .order = kOrderFood});
    for (int i = 0; i < slices; ++i)
        food.parts.push_back(
            &MakeSprite(node, {.name = "Slice" + std::to_string(i),
                               .sprite = "kitchen/" + id + "_slice",
                               .pos = {kFirstSliceX - kSliceWidth * static_cast<float>(i), 0},
                               .order = kOrderSlice}));
    food.chopOffset = kChopOffset;
    food.durationChop = 0.4f;
    food.deltaChoppedScale = 0.01f;
    food.moveControlPoint = {0.2f, 0.8f};
    food.matChopping.emplace();
    food.matChopping->maskSprite = Art("fill_mask");
    food.chopUnfillAmount = kSliceWidth / kFoodWidth;
}

void BuildChopPage(Platform::World& world, KitchenPage& page, TikoFoodGameButton& next) {
    Node& root = page.GetNode();
    MakeSprite(world, &root,
               {.name = "Board", .sprite = "kitchen/board", .pos = kBoard, .order = kOrderBase});
    Node& knifeNode = Place(root, Names::kKnife, kKnifeHome);
    Grabbable(knifeNode, kKnifeCollider, kKnifeMiddle);
    auto& knife = knifeNode.AddComponent<TikoFoodGameKnife>();
    knife.sideRenderer =
        &MakeSprite(world, &knifeNode, {.name = "Side", .sprite = "kitchen/knife_side", .order = kOrderTool});
    knife.topRenderer =
        &MakeSprite(world, &knifeNode,
                    {.name = "Top", .sprite = "kitchen/knife_top", .pos = kKnifeMiddle, .order = kOrderTool});
    knife.topRenderer->SetEnabled(false);
    knife.sfxChopStart = "swish";
    knife.sfxChopDone = "crack";

    Node& boardNode = root.CreateChild("ChopContainer");
    auto& board = boardNode.AddComponent<TikoFoodGameChopContainer>();
    board.knife = &knife;
    board.resourcePrefix = "kitchen/chop";
    board.templates[std::string("kitchen/chop/") + kFood] = {Names::kSalad, [](Node& tray) {
                                                                 AddChoppable(tray, Names::kCarrot, 5);
                                                                 AddChoppable(tray, Names::kCucumber, 4);
                                                             }};
    board.chopPos = &Place(root, "ChopPos", kChopPos);
    board.donePos = &Place(root, "ChopDone", kFoodDone);
    board.particleChop = "chop";
    board.particleReady = "ready";
    board.sfxReady = "pop";

    page.onShow = [&board, &knife, &next](KitchenPage& p) {
        // Carried, the knife shows from above; cutting, from the side.
        p.subscriptions.push_back(knife.IsChopping.Subscribe([&knife](bool chopping) {
            if (chopping) knife.ShowSide();
        }));
        p.subscriptions.push_back(knife.OnFinishDrag += [&knife] {
            if (!knife.IsChopping.Value()) knife.ShowSide();
        });
        board.PrepNextChop();
        p.MoveFinger(kKnifeHome + Vec2{0, 1.5f}, kChopPos + Vec2{1.5f, 1}, {2, 2}, true);
        p.subscriptions.push_back(knife.OnStartDrag += [&p] { p.HideFinger(); });
        p.doneSubscription = board.IsDone.Subscribe([&next](bool done) {
            if (done) next.Show(true, {}, 0.3f);
        });
    };
}

void BuildGratePage(Platform::World& world, KitchenPage& page, TikoFoodGameButton& next) {
    Node& root = page.GetNode();
    Node& dishNode = Place(root, Names::kDish, kDish);
    auto& dishSprite = dishNode.AddComponent<Platform::SpriteRenderer>();
    dishSprite.sprite = Art("dish");
    dishSprite.sortingOrder = kOrderBase;
    auto& dish = dishNode.AddComponent<TikoFoodGameGratterTarget>();
    dish.parentPieces = &Place(dishNode, Names::kPieces, {0, 0});
    dish.templatePiece = {"Piece", [](Node& n) {
                              auto& sr = n.AddComponent<Platform::SpriteRenderer>();
                              sr.sprite = Art("cheese_piece");
                              sr.sortingOrder = kOrderFood;
                              n.AddComponent<TikoFoodGameGratterPiece>().sr = &sr;
                          }};
    dish.particleDone = "done";
    dish.sfxDone = "sparkle";

    Node& graterNode = Place(root, Names::kGrater, kGrater);
    Grabbable(graterNode, kGraterCollider);
    auto& graterSprite = graterNode.AddComponent<Platform::SpriteRenderer>();
    graterSprite.sprite = Art("grater");
    graterSprite.sortingOrder = kOrderTool;
    auto& grater = graterNode.AddComponent<TikoFoodGameGratter>();
    grater.srObject = &MakeSprite(
        world, &graterNode,
        {.name = "Cheese", .sprite = "kitchen/cheese", .pos = kCheeseOnGrater, .order = kOrderTool + 1});
    grater.sprGrated = Art("cheese_grated");
    grater.offsetGratingObj = kCheeseSlide;
    grater.target = &dish;
    grater.particleGrating = "grating";
    grater.sfxGrating = "stir";

    page.onShow = [&dish, &grater, &next](KitchenPage& p) {
        p.MoveFinger(kGrater, kGrater + Vec2{-3.5f, 0}, {0, 1}, true);
        p.subscriptions.push_back(grater.OnStartDrag += [&p] { p.HideFinger(); });
        // A dish is full once it holds a row of heaps.
        p.subscriptions.push_back(grater.OnDragging += [&dish, &grater] {
            if (!dish.IsDone.Value() && static_cast<int>(dish.Pieces().size()) >= kPiecesForADish)
                grater.ForceDone();
        });
        p.doneSubscription = dish.IsDone.Subscribe([&grater, &next](bool done) {
            if (!done) return;
            grater.MoveBackToInitPos();
            next.Show(true, {}, 0.5f);
        });
    };
}

void BuildDoughPage(Platform::World& world, KitchenPage& page, TikoFoodGameButton& next) {
    Node& root = page.GetNode();
    MakeSprite(world, &root,
               {.name = "PastryBoard", .sprite = "kitchen/table", .pos = kPastryBoard, .order = kOrderBase});
    Node& peelNode = Place(root, Names::kPeel, kPeelStart);
    auto& peelSprite = peelNode.AddComponent<Platform::SpriteRenderer>();
    peelSprite.sprite = Art("peel");
    peelSprite.sortingOrder = kOrderBase + 1;
    auto& peel = peelNode.AddComponent<TikoFoodGameDoughPeel>();
    peel.durationMove = 1.2f;
    peel.sfxPaddleDone = "whoop";

    Node& doughNode = Place(root, Names::kDough, kDough);
    doughNode.AddComponent<Platform::SpriteRenderer>().sortingOrder = kOrderFood;
    auto& dough = doughNode.AddComponent<TikoFoodGameDough>();
    for (const char* s : {"dough_1", "dough_2", "dough_3"}) dough.sprites.push_back(Art(s));
    dough.pulseCount = 2;
    dough.pulseDuration = Velto::RangeData(0.25f, 0.35f);
    dough.pulseDeltaScale = Velto::RangeData(0.04f, 0.07f);
    dough.particleNextSprite = "flour";
    dough.sfxNextSprite = "plop";
    dough.sfxRollDone = "chime";
    peel.dough = &doughNode;

    Node& pinNode = Place(root, Names::kRollingPin, kPin);
    Grabbable(pinNode, kPinCollider);
    auto& pinSprite = pinNode.AddComponent<Platform::SpriteRenderer>();
    pinSprite.sortingOrder = kOrderTool;
    auto& pin = pinNode.AddComponent<TikoFoodGameRollingPin>();
    for (const char* s : {"pin_1", "pin_2", "pin_3"}) pin.rollSprites.push_back(Art(s));
    pinSprite.sprite = pin.rollSprites.front();
    pin.topLimit = &Place(root, "PinTop", {kPin.x, kPinTop});
    pin.bottomLimit = &Place(root, "PinBottom", {kPin.x, kPinBottom});
    pin.rollableObj = &doughNode;
    pin.sfxRolling = "stir";

    page.onShow = [&pin, &dough, &peel, &next](KitchenPage& p) {
        p.MoveFinger(kPin, {kPin.x, kPinBottom}, {1.5f, 0}, true);
        p.subscriptions.push_back(pin.OnStart += [&p] { p.HideFinger(); });
        // The pin is done with the dough: it rolls away and the peel carries the dough off.
        p.doneSubscription = dough.IsDone.Subscribe([&pin, &peel, &next](bool done) {
            if (!done || pin.IsDone.Value()) return;
            pin.IsDone.Next(true);
            pin.MoveX(kPinAway);
            peel.Paddle([&peel, &next] {
                peel.Move(kPeelExit,
                          TikoFoodGameElementBase::MoveData(0.8f, [&next] { next.Show(true, {}, 0.2f); }));
            });
        });
    };
}

/// Where a picture's middle lies from its node, as its pivot puts it.
Vec2 MiddleFromPivot(const std::shared_ptr<const Platform::Sprite>& sprite) {
    if (!sprite) return {0, 0};
    const Vec2 size = sprite->WorldSize();
    return {(0.5f - sprite->pivot.x) * size.x, (0.5f - sprite->pivot.y) * size.y};
}

/// An ingredient on the tray with its picture's middle at `at`: its picture, collider and drag handler.
/// The collider sits on the picture and the finger holds the picture by its middle, wherever the node is.
template <class T>
T& AddFryingIngred(Node& tray, const std::string& name, Vec2 at, const std::string& sprite, int order,
                   Vec2 size) {
    auto picture = Art(sprite);
    const Vec2 middle = MiddleFromPivot(picture);
    Node& node = Place(tray, name, at - middle);
    auto& sr = node.AddComponent<Platform::SpriteRenderer>();
    sr.sprite = picture;
    sr.sortingOrder = order;
    Grabbable(node, size, middle).offset = -middle;
    return node.AddComponent<T>();
}

/// The picnic tray: a bottle of oil to pour, a sausage and a mushroom.
void BuildTray(Node& tray) {
    MakeSprite(tray,
               {.name = "TrayPicture", .sprite = "kitchen/tray", .pos = kTrayPicture, .order = kOrderBase});
    auto& oil = AddFryingIngred<TikoFoodGameFryingIngredPourable>(tray, Names::kOil, kOil, "oil", kOrderFood,
                                                                  {1.2f, 2.6f});
    oil.sprReady = Art("oil_in_pan");
    auto& bottle = MakeSprite(
        oil.GetNode(), {.name = "Bottle", .sprite = "kitchen/oil", .pos = kOilPour, .order = kOrderTool});
    oil.srPour = &bottle;
    oil.sprPouring = Art("oil_pouring");
    oil.rotationPour = kOilTilt;
    oil.durationPour = 1;
    oil.particlePour = "oil";
    oil.sfxStartPour = "pour";
    oil.particlePos = &Place(bottle.GetNode(), "Spout", kOilSpout);
    // Their colliders reach round the thin sausage and the small mushroom, so a small finger finds them.
    AddFryingIngred<TikoFoodGameFryingIngred>(tray, Names::kSausage, kSausage, "sausage_raw", kOrderFood + 2,
                                              {2.2f, 1.5f})
        .sprReady = Art("sausage_cooked");
    AddFryingIngred<TikoFoodGameFryingIngred>(tray, Names::kMushroom, kMushroom, "mushroom_raw",
                                              kOrderFood + 3, {1.9f, 1.5f})
        .sprReady = Art("mushroom_cooked");
}

void BuildFryPage(Platform::World& world, KitchenPage& page, TikoFoodGameButton& next) {
    Node& root = page.GetNode();
    MakeSprite(world, &root,
               {.name = "Stove", .sprite = "kitchen/stove", .pos = kStove, .order = kOrderBase});
    Node& stoveNode = Place(root, "Hob", {0, 0});
    auto& stove = stoveNode.AddComponent<TikoFoodGameStove>();
    stove.srSwitch = &MakeSprite(
        world, &root,
        {.name = Names::kKnob, .sprite = "kitchen/switch_off", .pos = kKnob, .order = kOrderBase + 2});
    Node& knob = stove.srSwitch->GetNode();
    knob.AddComponent<Platform::BoxCollider2D>().size = kKnobCollider;
    auto& tap = knob.AddComponent<Velto::TwoDee::VTappableCollider>();
    stove.sprSwitchOn = Art("switch_on");
    stove.sprSwitchOff = Art("switch_off");
    stove.srLedOn = &MakeSprite(
        world, &root, {.name = Names::kLamp, .sprite = "kitchen/led", .pos = kLed, .order = kOrderBase + 2});
    stove.srLedOn->color.a = 0;
    stove.sfxSwitch = "tap";
    stove.particleSwitch = "ready";
    stove.particleHeat = "heat";

    Node& panNode = Place(root, Names::kPan, kPan);
    auto& panSprite = panNode.AddComponent<Platform::SpriteRenderer>();
    panSprite.sprite = Art("pan");
    panSprite.sortingOrder = kOrderBase + 1;
    stove.srPan = &panSprite;
    auto& pan = panNode.AddComponent<TikoFoodGameFryingPan>();
    pan.resourcePrefix = "kitchen/fry";
    pan.templates[std::string("kitchen/fry/") + kFood] = {Names::kTray, BuildTray};
    pan.resourceParent = &root;
    pan.initRawIngredPos = &Place(root, "TrayStart", kTrayStart);
    pan.parentIngred = &Place(panNode, Names::kInPan, {0, 0}).AddComponent<TikoFoodGameIngredGroup>();
    pan.particleAddIngred = "sizzle";
    pan.sfxAddIngred = "plop";

    page.onShow = [&pan, &stove, &tap, &next](KitchenPage& p) {
        tap.InitTappable(p.GameController() ? p.GameController()->renderCamera : nullptr);
        p.subscriptions.push_back(tap.OnEndInside +=
                                  [&stove](const Platform::PointerEvent&) { stove.ToggleSwitch(); });
        pan.OnReady();
        // First the fire: the finger points at the knob until the stove is on.
        p.MoveFinger(kKnob + Vec2{1, -1}, kKnob, {0.5f, 0.5f}, true);
        // Cooked once everything is in the hot pan, in whichever order the two come.
        auto isCooked = std::make_shared<bool>(false);
        auto cooked = [&pan, &stove, &next, isCooked] {
            if (*isCooked || !pan.AllIngredsInPan() || !stove.IsHeated.Value()) return;
            *isCooked = true;
            stove.SetDisabled(true);
            next.Show(true, {}, 0.5f);
        };
        p.doneSubscription = stove.IsHeated.Subscribe([cooked](bool) { cooked(); });
        p.subscriptions.push_back(stove.IsOn.Subscribe([&p, &pan](bool on) {
            auto* finger = p.GameController() ? p.GameController()->tutorFinger : nullptr;
            if (!finger) return;
            finger->ResetAndHide();
            if (on && !pan.AllIngredsInPan())
                p.MoveFinger(kSausage + Vec2{0.5f, 0.5f}, kPan + Vec2{0.5f, 0.5f}, {0, 3}, true);
        }));
        p.subscriptions.push_back(pan.OnIngredAdded +=
                                  [&p](TikoFoodGameFryingIngredBase&) { p.HideFinger(); });
        p.subscriptions.push_back(pan.OnIngredsDone += cooked);
    };
}

TikoFoodGameButton& BuildNext(Node& hud) {
    Platform::Image& image =
        MakeImage(hud, {.name = Names::kBtnNext, .pos = kNextHide, .size = kNextSize, .anchor = {1, 0}},
                  "ui/hud/btn_next");
    Node& node = image.GetNode();
    auto& btn = node.AddComponent<TikoFoodGameButton>();
    btn.btn = &node.AddComponent<Platform::Button>();
    btn.showPos = kNextShow;
    btn.hidePos = kNextHide;
    node.SetActive(false);
    return btn;
}

}  // namespace

void BuildKitchen(Platform::World& world) {
    Platform::Camera& cam = AddSceneBasics(world);
    MakeBackdrop(world, cam, {.name = "Background", .sprite = "game/background", .order = kOrderBackground});

    Node& hud = world.CreateRoot(Names::kHud);
    hud.AddComponent<Platform::Canvas>().sortingOrder = 10;
    hud.AddComponent<Platform::CanvasScaler>();
    TikoFoodGameButton& next = BuildNext(hud);

    // The tools in the order they are shown; each page hides itself when the controller starts.
    Node& pages = world.CreateRoot(Names::kPages);
    struct PageDef {
        const char* id;
        void (*build)(Platform::World&, KitchenPage&, TikoFoodGameButton&);
    };
    const PageDef defs[] = {{Names::kToolChop, BuildChopPage},
                            {Names::kToolGrate, BuildGratePage},
                            {Names::kToolDough, BuildDoughPage},
                            {Names::kToolFry, BuildFryPage}};
    for (const PageDef& d : defs) {
        Node& node = pages.CreateChild(std::string(Names::kKitchenPage) + d.id);
        auto& page = node.AddComponent<KitchenPage>();
        page.id = d.id;
        d.build(world, page, next);
    }

    auto& hand =
        MakeSprite(world, nullptr, {.name = "TutorFinger", .sprite = "game/finger", .order = kOrderFinger});
    auto& finger = hand.GetNode().AddComponent<Tiko::TikoHudTutorFinger>();
    finger.srFinger = &hand;

    Node& pool = world.CreateRoot("ParticlePool");
    pool.AddComponent<Velto::TwoDee::VParticlePool>().templates = Effects();

    Node& controllerNode = world.CreateRoot("KitchenController");
    auto& gc = controllerNode.AddComponent<KitchenController>();
    gc.renderCamera = &cam;
    gc.rootObjects = {pages.Ref(), hud.Ref()};
    gc.tutorFinger = &finger;
    // Next shows the next tool; after the last one the kitchen starts over.
    gc.OnStartGame += [&gc, &next] {
        next.OnTap([&gc, &next] {
            if (next.IsMoving()) return;
            next.Show(false);
            if (gc.CurPage() + 1 < static_cast<int>(gc.Pages().size()))
                gc.NextPage();
            else
                gc.ToScene("Kitchen");
        });
    };

    auto& starter = world.CreateRoot("SceneStarter").AddComponent<Velto::SceneStarter>();
    starter.m_sceneControllerObjs = {pool.Ref(), controllerNode.Ref()};
}

}  // namespace Scenes
