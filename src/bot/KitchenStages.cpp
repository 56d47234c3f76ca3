#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/Hands.h"
#include "bot/Sight.h"
#include "bot/Stages.h"
#include "core/NodeNames.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Names = Velto::NodeNames;

namespace Bot {

namespace {

using Platform::Vec2;

const std::string kNext = Names::Path({Names::kHud, Names::kBtnNext});

std::string PageOf(const char* tool) {
    return std::string(Names::kKitchenPage) + tool;
}

// --- chopping: each food comes onto the board, and each release of the knife cuts a slice off it
const std::string kKnife = Names::Path({PageOf(Names::kToolChop), Names::kKnife});
const std::string kFoods[] = {Names::kCarrot, Names::kCucumber};
std::string Food(const std::string& id) {
    return Names::Path({PageOf(Names::kToolChop), Names::kSalad, id, Names::kWhole});
}

// --- grating: the grater rubbed over the dish leaves heaps of cheese on it
const std::string kGrater = Names::Path({PageOf(Names::kToolGrate), Names::kGrater});
const std::string kDish = Names::Path({PageOf(Names::kToolGrate), Names::kDish});
const std::string kHeaps = Names::Path({kDish, Names::kPieces});

// --- dough: the pin rolls it flat, then the peel slides under it and carries it off
const std::string kPin = Names::Path({PageOf(Names::kToolDough), Names::kRollingPin});
const std::string kPeel = Names::Path({PageOf(Names::kToolDough), Names::kPeel});
const std::string kDoughOnBoard = Names::Path({PageOf(Names::kToolDough), Names::kDough});
const std::string kDoughOnPeel = Names::Path({kPeel, Names::kDough});

// --- frying: the stove's knob and lamp, and the tray's ingredients, which land in the pan
const std::string kKnob = Names::Path({PageOf(Names::kToolFry), Names::kKnob});
const std::string kLamp = Names::Path({PageOf(Names::kToolFry), Names::kLamp});
const std::string kPan = Names::Path({PageOf(Names::kToolFry), Names::kPan});
const std::string kIngredients[] = {Names::kOil, Names::kSausage, Names::kMushroom};
std::string OnTray(const std::string& id) {
    return Names::Path({PageOf(Names::kToolFry), Names::kTray, id});
}
std::string InPan(const std::string& id) {
    return Names::Path({kPan, Names::kInPan, id});
}

// --- where the hands go, in world units from what they aim at
constexpr Vec2 kKnifeGrip{0, 2};   // the blade's pivot is its edge; the handle is above it
constexpr Vec2 kOverFood{0, 2};    // released over the food, the knife cuts it
constexpr float kRub = 2.5f;       // half the dish's width, within its rim
constexpr float kRollReach = 3;    // up and down from the middle of the board
constexpr Vec2 kIntoPan{0, 0.5f};  // released over the pan

float Units(float worldUnits) {
    return worldUnits * Sight::PixelsPerUnit();
}

Vec2 Up(Vec2 screen, Vec2 units) {
    return screen + Vec2{Units(units.x), Units(units.y)};
}

/// Heaps of cheese a player can count on the dish.
int Heaps(const Sight& s) {
    const Platform::Node* heaps = s.Find(kHeaps);
    if (!heaps || !heaps->ActiveInHierarchy()) return 0;
    int n = 0;
    for (const auto& heap : heaps->Children())
        if (heap->ActiveInHierarchy()) ++n;
    return n;
}

/// The dough where it lies, on the board or on the peel.
std::optional<Look> DoughLook(const Sight& s) {
    if (s.Shows(kDoughOnPeel)) return s.LookOf(kDoughOnPeel);
    if (s.Shows(kDoughOnBoard)) return s.LookOf(kDoughOnBoard);
    return std::nullopt;
}

/// Next has slid in and waits; tapping it shows the next tool, whose own piece then comes to rest.
void AddNext(std::vector<Stage>& stages, const std::string& name, Condition nextTool) {
    stages.push_back({.name = name,
                      .ready = Landed(kNext),
                      .act = TapOn(kNext),
                      .done = std::move(nextTool),
                      .retryAfter = 2});
}

void AddChopping(std::vector<Stage>& stages) {
    for (const std::string& id : kFoods) {
        const std::string food = Food(id);
        stages.push_back({.name = "board-" + id, .done = Settled(food)});
        // A round is one release: the food shrinks by a slice, then the knife rests on the board
        // again; the last slice sends the food off the board.
        auto before = std::make_shared<std::optional<Look>>();
        const Condition cut{"the " + id + " to lose a slice",
                            [food, before](const Sight& s) { return s.LookOf(food) != *before; }};
        stages.push_back(
            {.name = "chop-" + id,
             .ready = Settled(food) && Settled(kKnife),
             .act =
                 [food, before](const Sight& s, Hands& hands) {
                     const auto knife = s.ScreenOf(kKnife);
                     const auto at = s.ScreenOf(food);
                     *before = s.LookOf(food);
                     if (!knife || !at) return;
                     hands.Play(Gesture::Drag({Up(*knife, kKnifeGrip), Up(*at, kOverFood)}, 0.5f));
                 },
             .done = cut && ((Settled(food) && Settled(kKnife)) || !OnScreen(food)),
             .until = !OnScreen(food),
             .retryAfter = 4,
             .shot = "chop-" + id});
    }
    stages.push_back({.name = "chopped", .done = Settled(kNext) && Settled(kKnife), .shot = "chopped"});
    AddNext(stages, "next-chop", Settled(kGrater));
}

/// Presses the grater where it stands and rubs it along the dish's row, through these offsets from
/// the dish's middle.
void Rub(const Sight& s, Hands& hands, const std::vector<float>& xs, float seconds) {
    const auto grater = s.ScreenOf(kGrater);
    const auto dish = s.ScreenOf(kDish);
    if (!grater || !dish) return;
    std::vector<Vec2> points{*grater};
    for (float x : xs) points.push_back({dish->x + Units(x), grater->y});
    hands.Play(Gesture::Drag(points, seconds));
}

void AddGrating(std::vector<Stage>& stages) {
    // A first rub part of the way across; the heaps show under the grater.
    stages.push_back({.name = "grating",
                      .ready = Settled(kGrater),
                      .act = [](const Sight& s, Hands& hands) { Rub(s, hands, {-kRub * 0.6f}, 0.6f); },
                      .done = Condition{"heaps on the dish", [](const Sight& s) { return Heaps(s) > 0; }} &&
                              Settled(kGrater),
                      .retryAfter = 2,
                      .shot = "grating"});
    // Then to and fro until the dish is full: the grater goes back and Next comes.
    stages.push_back({.name = "grated",
                      .ready = Settled(kGrater),
                      .act =
                          [](const Sight& s, Hands& hands) {
                              Rub(s, hands, {kRub, -kRub, kRub, -kRub}, 2.4f);
                          },
                      .done = Settled(kNext) && Settled(kGrater),
                      .retryAfter = 3,
                      .shot = "grated"});
    AddNext(stages, "next-grate", Settled(kPin));
}

/// Presses the pin and rolls it down and up over the dough, this many times.
void Roll(const Sight& s, Hands& hands, int strokes) {
    const auto pin = s.ScreenOf(kPin);
    if (!pin) return;
    Gesture g = Gesture::Press(*pin);
    for (int i = 0; i < strokes; ++i) {
        g.MoveTo(Up(*pin, {0, -kRollReach}), 0.3f);
        g.MoveTo(Up(*pin, {0, kRollReach * 0.5f}), 0.3f);
    }
    hands.Play(std::move(g));
}

/// The picture the dough shows: each full breath under the pin brings a flatter one.
const Platform::Sprite* DoughPicture(const Sight& s) {
    const Platform::Node* dough = s.Find(kDoughOnBoard);
    const auto* sr = dough ? dough->GetComponent<Platform::SpriteRenderer>() : nullptr;
    return sr ? sr->sprite.get() : nullptr;
}

void AddDough(std::vector<Stage>& stages) {
    // A stroke or two bring a flatter picture of the dough.
    auto before = std::make_shared<const Platform::Sprite*>();
    stages.push_back({.name = "rolling",
                      .ready = Settled(kPin) && Settled(kDoughOnBoard),
                      .act =
                          [before](const Sight& s, Hands& hands) {
                              *before = DoughPicture(s);
                              Roll(s, hands, 1);
                          },
                      .done = Condition{"a flatter dough",
                                        [before](const Sight& s) { return DoughPicture(s) != *before; }} &&
                              Settled(kDoughOnBoard),
                      .retryAfter = 2,
                      .shot = "rolling"});
    // Rolled flat, the pin rolls aside and the peel comes in under the dough.
    const Condition peelUnder{"the peel under the dough", [](const Sight& s) {
                                  const auto dough = DoughLook(s);
                                  const auto peel = s.OnScreen(kPeel) ? s.LookOf(kPeel) : std::nullopt;
                                  return dough && peel &&
                                         std::abs(dough->centre.x - peel->centre.x) < Units(0.3f);
                              }};
    stages.push_back({.name = "rolled",
                      .ready = Settled(kPin),
                      .act = [](const Sight& s, Hands& hands) { Roll(s, hands, 5); },
                      .done = peelUnder || Shows(kDoughOnPeel),
                      .retryAfter = 3,
                      .shot = "peel"});
    stages.push_back(
        {.name = "carried", .done = Settled(kNext) && !OnScreen(kDoughOnPeel) && !OnScreen(kDoughOnBoard)});
    AddNext(stages, "next-dough", Settled(OnTray(kIngredients[0])));
}

void AddFrying(std::vector<Stage>& stages) {
    // The finger points at the knob first: a stove that is there is lit before anything goes in.
    stages.push_back({.name = "stove-on",
                      .ready = Landed(kKnob),
                      .act = TapOn(kKnob),
                      .done = Seen(kLamp) && Settled(kLamp),
                      .unless = Gone(kKnob),
                      .retryAfter = 2,
                      .shot = "stove-on"});
    // Let go anywhere, an ingredient flies into the pan; the bot carries it over the pan anyway.
    for (const std::string& id : kIngredients) {
        const std::string tray = OnTray(id), pan = InPan(id);
        std::string name = id;
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        stages.push_back({.name = "fry-" + name,
                          .ready = Settled(tray),
                          .act =
                              [tray](const Sight& s, Hands& hands) {
                                  const auto from = s.ScreenOf(tray);
                                  const auto to = s.ScreenOf(kPan);
                                  if (!from || !to) return;
                                  const Vec2 over = Up(*to, kIntoPan);
                                  const Vec2 bend = (*from + over) * 0.5f + Vec2{0, Units(1.5f)};
                                  hands.Play(Gesture::Drag({*from, bend, over}, 0.6f));
                              },
                          .done = Seen(pan) && Settled(pan),
                          .retryAfter = 4,
                          .shot = "fry-" + name});
    }
    stages.push_back({.name = "fried", .done = Settled(kNext), .shot = "fried"});
    // After the last tool the kitchen starts over with the board.
    AddNext(stages, "again", Settled(Food(kFoods[0])));
}

}  // namespace

void AddKitchenStages(std::vector<Stage>& stages) {
    const auto at = [&](std::size_t from, const char* tool) {
        const std::string place = Names::Path({"Kitchen", PageOf(tool)});
        for (std::size_t i = from; i < stages.size(); ++i) stages[i].place = place;
    };
    std::size_t from = stages.size();
    AddChopping(stages);
    at(from, Names::kToolChop);
    from = stages.size();
    AddGrating(stages);
    at(from, Names::kToolGrate);
    from = stages.size();
    AddDough(stages);
    at(from, Names::kToolDough);
    from = stages.size();
    AddFrying(stages);
    at(from, Names::kToolFry);
}

Script PlayThroughFrom(const std::string& scene, int games) {
    if (scene != "Kitchen") return PlayThrough(games);
    Script script{.overlays = GameOverlays()};
    AddKitchenStages(script.stages);
    return script;
}

}  // namespace Bot
