#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bot/Hands.h"
#include "bot/Sight.h"
#include "bot/Stages.h"
#include "core/MathExtensions.h"
#include "core/NodeNames.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Names = Velto::NodeNames;

namespace Bot {

namespace {

using Platform::Node;
using Platform::Vec2;

// --- the ice cream
const std::string kPage = Names::Path({Names::kPages, Names::kPageDecorate});
const std::string kFood = Names::Path({Names::kPageDecorate, Names::kIceCone, Names::kFood});
const std::string kCone = Names::Path({kFood, Names::kCone});
const std::string kSprinkles = Names::Path({kFood, Names::kSprinkles});
constexpr int kSlots = 3;

// --- the strips along the edges
const std::string kConeStrip =
    Names::Path({Names::kPages, Names::kConeStrip, Names::Numbered(Names::kPage, 1), ""});
const char* const kCones[] = {"cone_waffle", "cone_chocolate", "cone_strawberry", "cone_rainbow"};
const std::string kIceBox = Names::Path({Names::kPages, Names::kIceBox});
const std::string kIceBoxTray = Names::Path({kIceBox, Names::kTray});
const std::string kTubPictures = "icebox/";
const std::string kNameSticker = "icebox/label";
const std::string kToppingsTray = Names::Path({Names::kPages, Names::kToppingsPanel, Names::kTray});
const std::string kSyrups =
    Names::Path({Names::kPages, Names::kToppingsPanel, std::string(Names::kScroll) + Names::kSyrupKind});
const std::string kSprinkleScroll =
    Names::Path({Names::kPages, Names::kToppingsPanel, std::string(Names::kScroll) + Names::kSprinkleKind});
const std::string kSprinkleTab =
    Names::Path({Names::kPages, Names::kToppingsPanel, std::string(Names::kKind) + Names::kSprinkleKind});
// The first page of each kind: what shows without scrolling.
const char* const kSyrupIds[] = {"syrup_chocolate", "syrup_strawberry", "syrup_caramel", "syrup_blueberry"};
const char* const kSprinkleIds[] = {"sprinkle_rainbow", "sprinkle_chocolate", "sprinkle_hearts",
                                    "sprinkle_stars"};

// --- the HUD
const std::string kHud = Names::kHud;
const std::string kNext = Names::Path({Names::kHud, Names::kBtnNextDecorate});
const std::string kRestart = Names::Path({Names::kHud, Names::kBtnRestart});
const std::string kHome = Names::Path({Names::kHud, Names::kBtnHome});
const std::string kAllGone = Names::Path({Names::kHud, Names::kCelebration, Names::kAllGone});

// --- the bot's hands, in world units
constexpr float kPullOut = 1.5f;                    // a topping is pulled sideways out of its tray first
constexpr float kDragSeconds = 0.3f;                // from the tray to the ice cream
constexpr int kFirstBites = 2;                      // before the picture of the meal
constexpr int kBitesARound = 4;                     // then a few at a time, looking again after each few
constexpr std::pair<int, int> kShakeStrokes{4, 9};  // to and fro over the ice cream
constexpr float kStrokeSeconds = 0.18f;

std::string Scoop(int n) {
    return Names::Path({kFood, Names::Numbered(Names::kScoop, n)});
}

std::string PictureOf(const Sight& s, const std::string& path) {
    const Node* n = s.Find(path);
    const auto* sr = n ? n->GetComponent<Platform::SpriteRenderer>() : nullptr;
    return sr && sr->sprite ? sr->sprite->name : std::string();
}

int Scoops(const Sight& s) {
    int n = 0;
    for (int i = 1; i <= kSlots; ++i) n += s.Shows(Scoop(i)) ? 1 : 0;
    return n;
}

/// Children of a node by name that show.
int Showing(const Sight& s, const std::string& path, const std::string& name) {
    const Node* parent = s.Find(path);
    if (!parent || !parent->ActiveInHierarchy()) return 0;
    return static_cast<int>(std::count_if(parent->Children().begin(), parent->Children().end(), [&](auto& c) {
        return c->Name() == name && c->ActiveInHierarchy();
    }));
}

/// The pictures under a node that show, by their node.
void Pictures(const Node& n, std::vector<const Node*>& out) {
    for (const auto& c : n.Children()) {
        if (!c->ActiveInHierarchy()) continue;
        if (c->GetComponent<Platform::SpriteRenderer>()) out.push_back(c.get());
        Pictures(*c, out);
    }
}

bool Inside(Vec2 p, const Look& look) {
    return p.x >= look.centre.x - look.size.x / 2 && p.x <= look.centre.x + look.size.x / 2 &&
           p.y >= look.centre.y - look.size.y / 2 && p.y <= look.centre.y + look.size.y / 2;
}

/// The tubs in view in the ice box that hold a flavour (a locked one is greyed).
std::vector<Vec2> Flavours(const Sight& s) {
    std::vector<Vec2> at;
    const Node* box = s.Find(kIceBox);
    const auto tray = s.LookOf(kIceBoxTray);
    if (!box || !tray) return at;
    // The tubs are named by their flavour and show its picture; the tray shows the box's own.
    std::vector<const Node*> tubs;
    Pictures(*box, tubs);
    for (const Node* tub : tubs) {
        const auto* sr = tub->GetComponent<Platform::SpriteRenderer>();
        const auto& sprite = sr->sprite;
        const Vec2 p = Sight::ScreenOf(*tub);
        if (tub->Name() != Names::kTray && sprite && sprite->name.starts_with(kTubPictures) &&
            sprite->name != kNameSticker && sr->material != Platform::Material::Locked && Inside(p, *tray))
            at.push_back(s.SpotOn(*tub));
    }
    return at;
}

float Units(float world) {
    return world * Sight::PixelsPerUnit();
}

/// A topping pulled out of its tray and let go at a place on the ice cream.
Gesture Drop(Vec2 from, Vec2 to) {
    return Gesture::Drag({from, from + Vec2{Units(0.4f), 0}, from + Vec2{Units(kPullOut), 0}, to},
                         kDragSeconds);
}

/// A spot anywhere on one of the scoops that show, drawn from the seed.
std::optional<Vec2> OnAScoop(const Sight& s, int scoops) {
    const int n = Velto::MathExtensions::RandomBetween(1, scoops + 1);
    const auto look = s.LookOf(Names::Path({Scoop(n), Names::kCream}));
    if (!look || !s.Shows(Scoop(n))) return std::nullopt;
    return Sight::SpotIn(*look);
}

/// A jar pulled sideways out of its tray, shaken to and fro over spots of the ice cream and let go.
Gesture Shake(const Sight& s, Vec2 from, int scoops) {
    Gesture g = Gesture::Press(from);
    g.MoveTo(from + Vec2{Units(0.4f), 0}, 0.06f).MoveTo(from + Vec2{Units(kPullOut), 0}, 0.1f);
    const int strokes = Velto::MathExtensions::RandomBetween(kShakeStrokes.first, kShakeStrokes.second + 1);
    for (int i = 0; i < strokes; ++i)
        if (const auto to = OnAScoop(s, scoops)) g.MoveTo(*to, kStrokeSeconds);
    return g;
}

/// What shows of the ice cream: the cone and every scoop with its syrup, as pictures on screen.
std::vector<Look> FoodParts(const Sight& s) {
    std::vector<Look> parts;
    if (s.Shows(kCone))
        if (auto look = s.LookOf(kCone)) parts.push_back(*look);
    for (int i = 1; i <= kSlots; ++i)
        if (s.Shows(Scoop(i)))
            for (const char* part : {Names::kCream, Names::kSyrup})
                if (s.Shows(Names::Path({Scoop(i), part})))
                    if (auto look = s.LookOf(Names::Path({Scoop(i), part}))) parts.push_back(*look);
    return parts;
}

bool Eaten(const Sight& s) {
    return FoodParts(s).empty();
}

// From 0 to 1, from the engine's own words: they are alike in every standard library, its
// distributions are not, and a seeded bot plays the same on the desktop and in the browser.
float Fraction(std::mt19937& rng) {
    return static_cast<float>(rng() >> 8) / static_cast<float>(1u << 24);
}

/// Places anywhere over what shows of the ice cream, as a child's fingers land: each on a picture
/// picked in proportion to its size, at a random point of it. Not where the panda's bubble or a
/// button would take the tap.
std::vector<Vec2> BitePlaces(const Sight& s, std::mt19937& rng, int count) {
    std::vector<Vec2> at;
    const auto parts = FoodParts(s);
    const Platform::Node* food = s.Find(kFood);
    if (parts.empty() || !food) return at;
    std::vector<float> areas;
    for (const Look& l : parts) areas.push_back(l.size.x * l.size.y);
    float total = 0;
    for (const float a : areas) total += a;
    const auto pick = [&] {
        float x = Fraction(rng) * total;
        std::size_t i = 0;
        while (i + 1 < areas.size() && x >= areas[i]) x -= areas[i++];
        return i;
    };
    for (int tries = 0; static_cast<int>(at.size()) < count && tries < count * 20; ++tries) {
        const Look& l = parts[pick()];
        const float dx = Fraction(rng) - 0.5f, dy = Fraction(rng) - 0.5f;
        const Vec2 p{l.centre.x + dx * l.size.x, l.centre.y + dy * l.size.y};
        if (s.Uncovered(*food, p)) at.push_back(p);
    }
    return at;
}

/// Ends the game through one of the corner buttons; the stage ends when what it leads to shows.
Stage Leave(const GamePlan& plan) {
    auto old = std::make_shared<Platform::NodeRef>();
    const std::string button = plan.restart ? kRestart : kHome;
    Condition arrived =
        plan.restart
            ? Condition{"a new game", [old](const Sight& s) { return !old->Get() && s.Shows(kHud); }}
            : Condition{
                  "the menu", [old](const Sight& s) {
                      return !old->Get() && s.Shows(Names::Path({Names::kMenuObjects, Names::kBtnMake}));
                  }};
    return {.name = Named(plan, plan.restart ? "restart" : "home"),
            .ready = Landed(button),
            .act =
                [old, button](const Sight& s, Hands& hands) {
                    if (auto* hud = s.Find(kHud)) *old = hud->Ref();
                    TapOn(button)(s, hands);
                },
            .done = arrived,
            .retryAfter = 3,
            // Home shows at every step of the page: it is not a sign that the others were played.
            .pickup = false};
}

}  // namespace

void AddDecorateStages(std::vector<Stage>& stages, const GamePlan& plan) {
    const unsigned picks = plan.picks;
    const std::string cone = kCones[picks % 4];
    const int scoops = std::clamp(plan.scoops, 1, kSlots);

    // The strip of cones slides in beside the plate.
    stages.push_back({.name = Named(plan, "cone"),
                      .ready = Shows(kPage) && Landed(kConeStrip + cone),
                      .act = TapOn(kConeStrip + cone),
                      .done = {"the " + cone + " on the plate",
                               [cone](const Sight& s) { return PictureOf(s, kCone) == "cones/" + cone; }},
                      .retryAfter = 2,
                      .shot = "cone"});
    // Next shows at every step but eating; what else shows says which step it is.
    stages.push_back({.name = Named(plan, "to-scoops"),
                      .ready = Landed(kNext) && Gone(kIceBox) && Gone(kToppingsTray),
                      .act = TapOn(kNext),
                      .done = Settled(kIceBoxTray),
                      .retryAfter = 2});

    // A flavour a round, each scoop dropping onto the one below.
    auto round = std::make_shared<int>(0);
    auto before = std::make_shared<int>(0);
    stages.push_back(
        {.name = Named(plan, "scoops"),
         .ready = Settled(kIceBoxTray) &&
                  Condition{"a flavour in the ice box", [](const Sight& s) { return !Flavours(s).empty(); }},
         .act =
             [picks, round, before](const Sight& s, Hands& hands) {
                 const auto tubs = Flavours(s);
                 *before = Scoops(s);
                 const auto pick = (picks / 4 + static_cast<unsigned>((*round)++)) % tubs.size();
                 hands.Play(Gesture::Tap(tubs[pick]));
             },
         .done = {"a scoop more on the cone, come to rest",
                  [before, settled = std::make_shared<std::vector<Condition>>(std::vector<Condition>{
                               Settled(Scoop(1)), Settled(Scoop(2)), Settled(Scoop(3))})](const Sight& s) {
                      const int n = Scoops(s);
                      return n > *before && (*settled)[static_cast<std::size_t>(n - 1)](s);
                  }},
         .until = {std::to_string(scoops) + " scoops",
                   [scoops](const Sight& s) { return Scoops(s) >= scoops; }},
         .retryAfter = 2,
         .shot = "scoops"});
    stages.push_back({.name = Named(plan, "to-toppings"),
                      .ready = Landed(kNext) && Settled(kIceBoxTray) &&
                               Condition{"a scoop on the cone", [](const Sight& s) { return Scoops(s) > 0; }},
                      .act = TapOn(kNext),
                      .done = Settled(kToppingsTray),
                      .retryAfter = 2});

    // A syrup on the top scoop.
    const std::string syrup =
        Names::Path({kSyrups, Names::Numbered(Names::kPage, 1), kSyrupIds[(picks / 16) % 4]});
    const std::string top = Scoop(scoops);
    stages.push_back({.name = Named(plan, "syrup"),
                      .ready = Settled(syrup),
                      .act =
                          [syrup, top](const Sight& s, Hands& hands) {
                              // Taken anywhere on the bottle, let go anywhere on the top scoop.
                              const auto from = s.SpotOn(syrup);
                              const auto scoop = s.LookOf(Names::Path({top, Names::kCream}));
                              if (from && scoop) hands.Play(Drop(*from, Sight::SpotIn(*scoop)));
                          },
                      .done = {"a syrup on a scoop",
                               [](const Sight& s) {
                                   for (int i = 1; i <= kSlots; ++i)
                                       if (s.Shows(Names::Path({Scoop(i), Names::kSyrup}))) return true;
                                   return false;
                               }},
                      .retryAfter = 2});
    const std::string firstSprinkle =
        Names::Path({kSprinkleScroll, Names::Numbered(Names::kPage, 1), kSprinkleIds[0]});
    stages.push_back({.name = Named(plan, "sprinkle-tab"),
                      .ready = Landed(kSprinkleTab),
                      .act = TapOn(kSprinkleTab),
                      .done = Gone(kSyrups) && Settled(firstSprinkle),
                      .retryAfter = 2});

    // Jars of the first page shaken over the scoops, a jar a round; a game that goes to the limit
    // keeps going until decorating ends by itself.
    const int sprinkles = 10 + static_cast<int>((picks / 64) % 20);
    Condition enough = plan.sprinklesToTheLimit
                           ? Condition{"decorating to end at the sprinkle limit",
                                       [](const Sight& s) { return !s.Shows(kNext) && s.Shows(kRestart); }}
                           : Condition{std::to_string(sprinkles) + " sprinkles on the ice cream",
                                       [sprinkles](const Sight& s) {
                                           return Showing(s, kSprinkles, Names::kSprinkle) >= sprinkles;
                                       }};
    stages.push_back({.name = Named(plan, "sprinkles"),
                      // A shake may end decorating while the bot looks on: the panel has gone then.
                      .ready = Settled(firstSprinkle) || enough,
                      .act =
                          [scoops](const Sight& s, Hands& hands) {
                              const std::string jar =
                                  Names::Path({kSprinkleScroll, Names::Numbered(Names::kPage, 1),
                                               kSprinkleIds[Velto::MathExtensions::RandomBetween(0, 4)]});
                              if (!s.Shows(jar)) return;
                              if (const auto from = s.SpotOn(jar)) hands.Play(Shake(s, *from, scoops));
                          },
                      .done = enough,
                      .retryAfter = 0.5f,
                      .shot = "toppings",
                      .timeLimit = 60});

    // Next, unless the sprinkles ended decorating: the ice cream goes back to the table to be eaten.
    stages.push_back({.name = Named(plan, "eat"),
                      .ready = Landed(kNext) && Settled(kToppingsTray),
                      .act = TapOn(kNext),
                      .done = Settled(kRestart) && Settled(kFood),
                      .unless = Shows(kRestart),
                      .retryAfter = 2});
    stages.push_back({.name = Named(plan, "eating"), .done = Settled(kRestart) && Settled(kFood)});

    // Bites anywhere on the ice cream, a few at a time, until nothing of it is left; the picture of
    // the meal is kept after the first few.
    auto rng = std::make_shared<std::mt19937>(picks * 2654435761u + static_cast<unsigned>(plan.number));
    auto parts = std::make_shared<std::size_t>(0);
    stages.push_back({.name = Named(plan, "first-bites"),
                      .ready = Settled(kFood) && Shows(kRestart),
                      .act =
                          [rng, parts](const Sight& s, Hands& hands) {
                              if (*parts == 0) *parts = FoodParts(s).size();
                              for (Vec2 p : BitePlaces(s, *rng, kFirstBites)) hands.Play(Gesture::Tap(p));
                          },
                      .done = {"a few bites in the ice cream, or a piece of it gone",
                               [parts](const Sight& s) {
                                   const auto now = FoodParts(s);
                                   const bool whole = std::all_of(now.begin(), now.end(),
                                                                  [](const Look& l) { return l.alpha >= 1; });
                                   return (Showing(s, kFood, Names::kBite) > 0 && whole) ||
                                          now.size() < *parts;
                               }},
                      .retryAfter = 1,
                      .shot = "eating",
                      .begin = [parts] { *parts = 0; }});
    stages.push_back({.name = Named(plan, "bites"),
                      .act =
                          [rng](const Sight& s, Hands& hands) {
                              for (Vec2 p : BitePlaces(s, *rng, kBitesARound)) hands.Play(Gesture::Tap(p));
                          },
                      .done = {"the ice cream eaten", Eaten},
                      .retryAfter = 1,
                      .shot = "eaten"});
    // The last bites: what is left is bitten again until the ice cream is all gone and the
    // celebration shows.
    stages.push_back({.name = Named(plan, "all-gone"),
                      .ready = Shows(kRestart),
                      .act =
                          [rng](const Sight& s, Hands& hands) {
                              if (s.Shows(kAllGone)) return;
                              for (Vec2 p : BitePlaces(s, *rng, kBitesARound)) hands.Play(Gesture::Tap(p));
                          },
                      // A picture, not a button: it has come when it has popped up to its size.
                      .done = {"the all-gone banner popped up",
                               [](const Sight& s) {
                                   const Node* banner = s.Find(kAllGone);
                                   return banner && banner->ActiveInHierarchy() &&
                                          std::abs(banner->LocalScale().x - 1) < 0.01f;
                               }},
                      .retryAfter = 3,
                      .shot = "all-gone"});
    stages.push_back(Leave(plan));
}

}  // namespace Bot
