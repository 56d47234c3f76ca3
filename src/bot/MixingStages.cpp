#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bot/Hands.h"
#include "bot/Sight.h"
#include "bot/Stages.h"
#include "core/MathExtensions.h"
#include "core/NodeNames.h"
#include "platform/scene/Node.h"

namespace Names = Velto::NodeNames;

namespace Bot {

namespace {

using Platform::Vec2;

// --- the page and what comes onto it
const std::string kContainers[] = {Names::Path({Names::kPageMixing, Names::kContainers, Names::kMilk}),
                                   Names::Path({Names::kPageMixing, Names::kContainers, Names::kCreamJug}),
                                   Names::Path({Names::kPageMixing, Names::kContainers, Names::kSugar}),
                                   Names::Path({Names::kPageMixing, Names::kContainers, Names::kEgg})};
const std::string kBowl = Names::Path({Names::kPageMixing, Names::kBowl});
const std::string kBowlFront = Names::Path({kBowl, Names::kFront});
const std::string kSpoon = Names::Path({Names::kPageMixing, Names::kSpoon});
const std::string kSpoonTool = Names::Path({kSpoon, Names::kTool});
const std::string kMixer = Names::Path({kBowl, Names::kCream, Names::kMixer});
// Pages of flavour plates ("Page1/mango"), side by side in the tray.
const std::string kStrip = Names::kIngredStrip;
const std::string kFreezing = Names::Path({Names::kPages, Names::kPageFreezing});
const std::string kCover = Names::kTransition;

// --- the HUD
const std::string kNext = Names::Path({Names::kHud, Names::kBtnNext});
const std::string kPopup = Names::Path({Names::kHud, Names::kPopConfirm});
const std::string kYes = Names::Path({kPopup, Names::kBtnYes});
const std::string kNo = Names::Path({kPopup, Names::kBtnNo});

// --- where the bot's hands go, in world units around what they aim at
constexpr float kStirRadius = 1.5f;
constexpr float kMixRadius = 1.3f;
// The second finger rests high on the wall, where nothing takes touches.
constexpr Vec2 kRestingFinger{0.5f, 0.85f};  // fractions of the screen

// How often the bot fumbles, out of 1.
constexpr float kReleaseFarChance = 0.25f;
constexpr float kStopAndGoChance = 0.3f;
constexpr float kSecondFingerChance = 0.5f;

bool Chance(float p) {
    return Velto::MathExtensions::Random01() < p;
}

float Units(float worldUnits) {
    return worldUnits * Sight::PixelsPerUnit();
}

Vec2 ScreenFraction(Vec2 f) {
    const Vec2 size = Sight::ScreenSize();
    return {size.x * f.x, size.y * f.y};
}

/// A second finger resting on the screen for a while, sometimes.
void MaybeRestASecondFinger(Hands& hands, float seconds) {
    if (Chance(kSecondFingerChance))
        hands.Alongside(Gesture::Hold(ScreenFraction(kRestingFinger), seconds, 1));
}

/// What the bot remembers of the pouring: the containers it has seen leave (a game started again has
/// new ones), and the one in hand.
struct Pouring {
    std::vector<Platform::NodeRef> left;
    std::string current;
    std::vector<Condition> resting;

    bool Left(const Platform::Node* n) const {
        return std::any_of(left.begin(), left.end(),
                           [n](const Platform::NodeRef& r) { return r.Get() == n; });
    }
};

void AddPouring(std::vector<Stage>& stages, const GamePlan& plan) {
    auto pouring = std::make_shared<Pouring>();
    for (const std::string& c : kContainers) pouring->resting.push_back(Settled(c));

    Condition comes{"a container to come and wait", [pouring](const Sight& s) {
                        pouring->current.clear();
                        for (std::size_t i = 0; i < std::size(kContainers); ++i) {
                            // Asked every frame, so that each keeps watching its container.
                            const bool resting = pouring->resting[i](s);
                            if (resting && pouring->current.empty() && !pouring->Left(s.Find(kContainers[i])))
                                pouring->current = kContainers[i];
                        }
                        return !pouring->current.empty();
                    }};
    Condition gone{"the container to pour and leave", [pouring](const Sight& s) {
                       if (s.OnScreen(pouring->current)) return false;
                       if (Platform::Node* n = s.Find(pouring->current)) pouring->left.push_back(n->Ref());
                       return true;
                   }};
    stages.push_back(
        {.name = Named(plan, "pour"),
         .ready = comes,
         .act =
             [pouring](const Sight& s, Hands& hands) {
                 // Taken anywhere on its picture and let go anywhere over the bowl.
                 const Platform::Node* container = s.Find(pouring->current);
                 const Platform::Node* picture =
                     container ? container->Find(Names::Path({Names::kTilt, Names::kPicture})) : nullptr;
                 const auto from =
                     picture ? std::optional<Vec2>(s.SpotOn(*picture)) : s.ScreenOf(pouring->current);
                 const auto front = s.LookOf(kBowlFront);
                 const auto bowl = front ? std::optional<Vec2>(Sight::SpotIn(*front)) : s.ScreenOf(kBowl);
                 if (!from || !bowl) return;
                 // A release anywhere pours, the game says; a fumbling child lets go far from the bowl.
                 if (Chance(kReleaseFarChance)) {
                     hands.Play(Gesture::Drag({*from, ScreenFraction({0.2f, 0.75f})}, 0.7f));
                     return;
                 }
                 const Vec2 bend = (*from + *bowl) * 0.5f + Vec2{0, Units(2)};
                 if (Chance(kStopAndGoChance)) {
                     hands.Play(Gesture::Press(*from).MoveTo(bend, 0.4f).Stay(0.6f).MoveTo(*bowl, 0.4f));
                     return;
                 }
                 hands.Play(Gesture::Drag({*from, bend, *bowl}, 0.7f));
             },
         .done = gone,
         .until = OnScreen(kSpoon),
         .retryAfter = 6,
         .shot = "pour",
         .begin = [pouring] { pouring->left.clear(); }});
}

void AddStirring(std::vector<Stage>& stages, const GamePlan& plan) {
    stages.push_back({.name = Named(plan, "stir"),
                      .ready = Settled(kSpoon),
                      .act =
                          [](const Sight& s, Hands& hands) {
                              const auto spoon = s.ScreenOf(kSpoon);
                              const auto tool = s.SpotOn(kSpoonTool);
                              if (!spoon || !tool) return;
                              // Taken anywhere on the spoon, then round and round the bowl.
                              const Vec2 start = *spoon + Vec2{Units(kStirRadius), 0};
                              hands.Play(
                                  Gesture::Press(*tool).MoveTo(start, 0.2f).CircleAround(*spoon, 2, 2));
                              MaybeRestASecondFinger(hands, 1.5f);
                          },
                      .done = !OnScreen(kSpoon),
                      .retryAfter = 1.5f,
                      .shot = "stirred"});
}

/// The flavours it has picked this game, so that a second one differs.
struct Picks {
    std::vector<std::string> ids;
};

/// Taps a plate the player can see in the tray, other than one picked before.
void PickFlavour(const Sight& s, Hands& hands, Picks& picks) {
    const Platform::Node* strip = s.Find(kStrip);
    const auto tray = s.LookOf(kStrip);
    if (!strip || !tray) return;
    std::vector<std::pair<std::string, Vec2>> plates;
    for (const auto& page : strip->Children()) {
        if (!page->ActiveInHierarchy()) continue;
        for (const auto& plate : page->Children()) {
            if (!plate->ActiveInHierarchy()) continue;
            // Only plates well inside the tray show; the others wait on the strip's other pages.
            const Vec2 off = Sight::ScreenOf(*plate) - tray->centre;
            if (std::abs(off.x) > tray->size.x * 0.45f || std::abs(off.y) > tray->size.y * 0.5f) continue;
            if (std::find(picks.ids.begin(), picks.ids.end(), plate->Name()) != picks.ids.end()) continue;
            plates.emplace_back(plate->Name(), s.SpotOn(*plate));
        }
    }
    if (plates.empty()) return;
    const auto& [id, at] = plates[static_cast<std::size_t>(
        Velto::MathExtensions::RandomBetween(0, static_cast<int>(plates.size())))];
    picks.ids.push_back(id);
    hands.Play(Gesture::Tap(at));
}

/// Takes the mixer anywhere on its picture, its head as likely as its beaters, and circles it round
/// the cream until the layer is done and the mixer leaves, sometimes stopping half-way.
void Mix(const Sight& s, Hands& hands) {
    const auto bowl = s.Find(kBowl);
    const auto grip = s.SpotOn(kMixer);
    if (!bowl || !grip) return;
    // The finger goes round where it took the mixer, as a hand does.
    const float r = Units(kMixRadius);
    const Vec2 centre = *grip - Vec2{r, 0};
    Gesture g = Gesture::Press(*grip);
    if (Chance(kStopAndGoChance))
        g.CircleAround(centre, 1.5f, 1.4f).Stay(0.6f).CircleAround(centre, 1.5f, 1.4f);
    else
        g.CircleAround(centre, 3, 2.8f);
    hands.Play(std::move(g));
    MaybeRestASecondFinger(hands, 2);
}

void AddFlavour(std::vector<Stage>& stages, const GamePlan& plan, const std::shared_ptr<Picks>& picks, int n,
                const Condition& afterMixing) {
    const std::string k = std::to_string(n);
    stages.push_back({.name = Named(plan, "flavour-" + k),
                      .ready = Settled(kStrip),
                      .act = [picks](const Sight& s, Hands& hands) { PickFlavour(s, hands, *picks); },
                      .done = Settled(kNext),
                      .retryAfter = 2,
                      .shot = "flavour-" + k});
    stages.push_back({.name = Named(plan, "next-" + k),
                      .ready = Landed(kNext),
                      .act = TapOn(kNext),
                      .done = Settled(kMixer),
                      .retryAfter = 2});
    stages.push_back({.name = Named(plan, "mix-" + k),
                      .ready = Settled(kMixer),
                      .act = Mix,
                      .done = afterMixing,
                      .retryAfter = 1.5f,
                      .shot = "mixed-" + k});
}

}  // namespace

void AddMixingStages(std::vector<Stage>& stages, const GamePlan& plan) {
    AddPouring(stages, plan);
    AddStirring(stages, plan);
    auto picks = std::make_shared<Picks>();
    // The question after the first layer shows in its picture.
    AddFlavour(stages, plan, picks, 1, Settled(kPopup));
    stages.push_back({.name = Named(plan, "question"),
                      .ready = Settled(kPopup) && Landed(plan.secondFlavour ? kYes : kNo),
                      .act = TapOn(plan.secondFlavour ? kYes : kNo),
                      .done = !OnScreen(kPopup),
                      .retryAfter = 2});
    if (plan.secondFlavour) AddFlavour(stages, plan, picks, 2, Shows(kFreezing) || !OnScreen(kMixer));
    stages.push_back({.name = Named(plan, "to-freezing"), .done = Shows(kFreezing) && Gone(kCover)});
}

}  // namespace Bot
