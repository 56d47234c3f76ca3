#include "scenes/MixingPage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "core/NodeNames.h"
#include "food/TikoFoodGameBowl.h"
#include "food/TikoFoodGameBowlMixLiquid.h"
#include "food/TikoFoodGameButton.h"
#include "food/TikoFoodGameCircularStirrer.h"
#include "food/TikoFoodGameCommonStirable.h"
#include "food/TikoFoodGamePourable.h"
#include "food/TikoFoodGamePourableEgg.h"
#include "food/TikoFoodGamePourableScheduler.h"
#include "food/TikoFoodGameScrollDots.h"
#include "food/TikoFoodGameScrollItemGroup.h"
#include "food/TikoFoodGameScrollSnap.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameCreamIngredMixable.h"
#include "icecream/ZeliGameCreamIngredScrollItem.h"
#include "icecream/ZeliGamePageMixing.h"
#include "input/VDraggable.h"
#include "input/VParticlePool.h"
#include "platform/io/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "scenes/SceneKit.h"
#include "ui/TikoUIPopConfirm.h"

namespace Names = Velto::NodeNames;

namespace Scenes {

namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vec2;
using Platform::Vec3;

// --- world places (world units). The counter top runs at y = -1.9; tablets see x within +-10, phones
// about 15 units of height.
constexpr Vec3 kBowlPos{0, -0.1f, 0};  // the foot stands on the counter
constexpr Vec2 kBowlColliderSize{7, 4.5f};
constexpr Vec2 kCreamSurface{0, 1.0f};  // the middle of the bowl's opening, from the bowl
constexpr Vec2 kRawPos{0, 1.05f};       // where the raw flavour lands, from the bowl
constexpr Vec2 kBowlExit{22, -0.1f};    // off the right edge of the widest phone

constexpr Vec2 kContainerStart{19, 0.1f};  // waiting off screen, right
constexpr Vec2 kContainerReady{6.4f, 0.1f};
constexpr Vec2 kContainerExit{19, 4.5f};
constexpr Vec2 kSpout{1.1f, 3.7f};         // every spout pours from here...
constexpr Vec2 kPourSurface{1.1f, 0.75f};  // ...onto the cream here
constexpr Vec2 kContainerColliderSize{3, 4};
constexpr Vec2 kEggKnock{1.9f, 2.8f};  // just above the rim
constexpr Vec2 kEggOpen{0, 2.6f};      // above the middle of the bowl
constexpr Vec2 kEggColliderSize{2.4f, 2.6f};
constexpr float kEggLayerDelay = 2.0f;  // knocks, cracks and drops before the egg shows in the bowl

// The spoon comes down into the cream from above the top edge and, stirred, lifts back up out of it,
// as a hand would put it in and take it away: coming or going sideways would drag it through the
// bowl's wall. Its handle reaches 4 units up.
constexpr Vec2 kSpoonStart{-1.5f, 11};
constexpr Vec2 kSpoonReady{0, 0.9f};  // the spoon turns about the middle of the cream
constexpr Vec2 kSpoonExit{1.5f, 11};
constexpr Vec2 kSpinInstructionPos{0, 0.9f};

constexpr Vec2 kMixerHidden{19, 2};
constexpr Vec2 kMixerTip{0, 0.25f};  // from the mixer's pivot at the beaters' bottom
// The cream's surface in the bowl's opening, from the bowl. The beaters' tips stay a little inside
// it, so the cream always closes round them.
constexpr Vec2 kCreamCentre{0, 0.93f};
constexpr Vec2 kCreamRadii{2.92f, 0.66f};
constexpr Vec2 kBeatersInCream{2.1f, 0.42f};

constexpr Vec2 kStripShow{0, -5.4f};
constexpr Vec2 kStripHidden{0, -10.5f};  // below the bottom edge of every screen
constexpr Vec2 kStripColliderSize{18, 3};
constexpr int kItemsPerPage = 5;
constexpr float kItemSpacing = 0.6f;
// Five plates and their gaps take about 13.6 units of the 18-unit tray. Pages this far apart put the
// next page's first plate one gap after the last one in view, where the tray's rim cuts it about in
// half (and the page before's last one at the left edge): the strip shows that it goes on.
constexpr float kStripPageStep = 14.2f;
// A dot for each page, over the tray's top rim.
constexpr int kMaxPageDots = 5;
constexpr float kPageDotsY = 1.95f;
constexpr float kPageDotSpacing = 0.8f;
constexpr float kThumbScale = 0.75f;  // the flavour picture on its plate

// --- sorting orders: the bowl's back, its contents, the tools in it, its front, then what moves above
constexpr int kOrderBowlBack = 10;
constexpr int kOrderLiquid = 11;  // one up per liquid
// Under the cream: the cream hides the beaters where they dip into it.
constexpr int kOrderMixer = 15;
constexpr int kOrderStirred = 16;
constexpr int kOrderLayer = 17;  // one up per layer
constexpr int kOrderRaw = 19;
constexpr int kOrderSwirl = 20;
constexpr int kOrderInBowl = 21;  // spoon and the pour's splashes
constexpr int kOrderBowlFront = 22;
constexpr int kOrderHint = 25;
constexpr int kOrderGhost = 28;
constexpr int kOrderStream = 29;
constexpr int kOrderContainer = 30;
constexpr int kOrderDragged = 35;
constexpr int kOrderStrip = 40;
constexpr int kOrderSparkles = 50;

// --- HUD places (canvas units of the 1136 x 640 reference layout)
constexpr Vec2 kNextSize{140, 140};
constexpr Vec2 kNextShow{-110, 330};  // from the bottom-right corner, clear of the strip on a tablet
constexpr Vec2 kNextHide{140, 330};
constexpr Vec2 kPopupSize{600, 360};
constexpr Vec2 kPopupShow{0, 0};
constexpr Vec2 kPopupHide{0, -720};
constexpr Vec2 kPopupPictureSize{130, 130};
constexpr float kPopupPictureX = 130;
constexpr float kPopupPictureY = 40;
constexpr Vec2 kPopupTextPos{0, -52};
constexpr Vec2 kPopupTextSize{540, 44};
constexpr Vec2 kPopupButtonSize{104, 104};
constexpr Vec2 kPopupYes{-110, -128};
constexpr Vec2 kPopupNo{110, -128};

// --- the page's effects, in the art's soft colours
constexpr Color kMilkWhite{1.0f, 0.98f, 0.94f, 0.95f};
constexpr Color kYolk{1.0f, 0.88f, 0.4f, 1};
constexpr Color kClear{1, 1, 1, 0};

// Little drops jumping out where the stream meets the cream, for as long as it pours.
const EffectLook kPour{.sprite = "particles/drop",
                       .look = {.startColor = kMilkWhite,
                                .endColor = kClear,
                                .sortingOrder = kOrderInBowl,
                                .loop = true,
                                .rateOverTime = 16,
                                .lifetime = {0.35f, 0.6f},
                                .speed = {1.5f, 2.6f},
                                .size = {0.16f, 0.28f},
                                .spreadDegrees = 110,
                                .shapeRadius = 0.2f,
                                .gravity = 9}};
// The yolk drops into the bowl, with a few sparkles off the shell.
const EffectLook kYolkDrop{.sprite = "mixing/egg_drop",
                           .look = {.startColor = {1, 1, 1, 1},
                                    .endColor = {1, 1, 1, 0.7f},
                                    .sortingOrder = kOrderRaw,
                                    .duration = 0.1f,
                                    .bursts = {{0, 1}},
                                    .lifetime = 0.62f,
                                    .speed = 0,
                                    .size = 1.3f,
                                    .gravity = 8}};
const EffectLook kShellBits{.sprite = "particles/sparkle",
                            .look = {.startColor = kYolk,
                                     .endColor = kClear,
                                     .sortingOrder = kOrderSparkles,
                                     .duration = 0.1f,
                                     .bursts = {{0, 8}},
                                     .lifetime = {0.4f, 0.7f},
                                     .speed = {1.5f, 3},
                                     .size = {0.2f, 0.35f},
                                     .sizeOverLifeEnd = 0.3f}};
// A puff of cream bubbles at each stirring step.
const EffectLook kStir{.sprite = "particles/bubble",
                       .look = {.startColor = {1, 0.97f, 0.9f, 1},
                                .endColor = kClear,
                                .sortingOrder = kOrderSparkles,
                                .duration = 0.1f,
                                .bursts = {{0, 10}},
                                .lifetime = {0.5f, 0.9f},
                                .speed = {0.6f, 1.6f},
                                .size = {0.25f, 0.5f},
                                .sizeOverLifeEnd = 1.4f,
                                .spreadDegrees = 150,
                                .shapeRadius = 1.2f}};
// Bubbles and twinkles around the beaters while the mixer runs, over the bowl's front.
const EffectLook kMixingBubbles{.sprite = "particles/bubble",
                                .look = {.startColor = {1, 1, 1, 0.95f},
                                         .endColor = kClear,
                                         .sortingOrder = kOrderBowlFront + 1,
                                         .loop = true,
                                         .rateOverTime = 14,
                                         .lifetime = {0.4f, 0.8f},
                                         .speed = {0.6f, 1.6f},
                                         .size = {0.18f, 0.36f},
                                         .spreadDegrees = 170,
                                         .shapeRadius = 0.4f}};
const EffectLook kMixingTwinkles{.sprite = "particles/sparkle",
                                 .look = {.startColor = Palette::Lemon,
                                          .endColor = kClear,
                                          .sortingOrder = kOrderBowlFront + 1,
                                          .loop = true,
                                          .rateOverTime = 5,
                                          .lifetime = {0.5f, 0.8f},
                                          .speed = {0.5f, 1.2f},
                                          .size = {0.2f, 0.32f},
                                          .shapeRadius = 0.6f,
                                          .angularSpeedMax = 90}};
// A ring of twinkles when something is finished, one part in each colour.
const Color kDoneColours[] = {Palette::Lemon, Palette::Strawberry, Palette::Mint, Palette::Sky};
EffectLook DoneTwinkles(Color c) {
    return {.sprite = "particles/sparkle",
            .look = {.startColor = c,
                     .endColor = {c.r, c.g, c.b, 0},
                     .sortingOrder = kOrderSparkles,
                     .duration = 0.1f,
                     .bursts = {{0, 6}},
                     .lifetime = {0.6f, 1.0f},
                     .speed = {2, 3.6f},
                     .size = {0.3f, 0.5f},
                     .sizeOverLifeEnd = 0.2f,
                     .shapeRadius = 0.8f,
                     .gravity = 1.5f,
                     .angularSpeedMax = 120,
                     .randomStartRotation = true}};
}
// A soft splash of cream where the flavour lands.
const EffectLook kPlop{.sprite = "particles/drop",
                       .look = {.startColor = {1, 0.96f, 0.88f, 1},
                                .endColor = kClear,
                                .sortingOrder = kOrderInBowl,
                                .duration = 0.1f,
                                .bursts = {{0, 9}},
                                .lifetime = {0.3f, 0.5f},
                                .speed = {1.5f, 2.8f},
                                .size = {0.15f, 0.26f},
                                .spreadDegrees = 120,
                                .shapeRadius = 0.5f,
                                .gravity = 9}};

std::vector<Velto::TwoDee::TemplateConfig> Effects() {
    std::vector<Velto::TwoDee::TemplateConfig> out;
    out.push_back(PooledEffect("pour", {"Pour", [](Node& n) { AddEffect(n, kPour); }}));
    out.push_back(PooledEffect("crack", {"Crack", [](Node& n) {
                                             AddEffect(n, kYolkDrop);
                                             AddEffect(n.CreateChild("Bits"), kShellBits);
                                         }}));
    out.push_back(PooledEffect("stir", {"Stir", [](Node& n) { AddEffect(n, kStir); }}));
    out.push_back(PooledEffect("mixing", {"Mixing", [](Node& n) {
                                              AddEffect(n, kMixingBubbles);
                                              AddEffect(n.CreateChild("Twinkles"), kMixingTwinkles);
                                          }}));
    out.push_back(PooledEffect("done", {"Done", [](Node& n) {
                                            int i = 0;
                                            for (Color c : kDoneColours) {
                                                Node& part =
                                                    i == 0 ? n : n.CreateChild("Colour" + std::to_string(i));
                                                AddEffect(part, DoneTwinkles(c));
                                                ++i;
                                            }
                                        }}));
    out.push_back(PooledEffect("plop", {"Plop", [](Node& n) { AddEffect(n, kPlop); }}));
    return out;
}

// --- the containers

struct Carton {
    const char* id;
    /// Where the spout is on the pouring picture, from its centre (world units).
    Vec2 spout;
    Vec2 shake;
};

constexpr Carton kCartons[] = {
    {Names::kMilk, {-1.86f, -0.31f}, {0, 0}},
    {Names::kCreamJug, {-1.7f, -0.16f}, {0, 0}},
    {Names::kSugar, {-1.41f, 0.09f}, {0.08f, 0.04f}},
};

template <class P>
struct ContainerParts {
    P& pourable;
    /// Tilts while pouring, with the picture on it.
    Node& tilt;
};

/// The parts every container shares: the node that moves, its collider and drag handler, the node that
/// tilts with the picture on it, and the ghost in the pouring pose.
template <class P>
ContainerParts<P> Container(Platform::World& world, Node& group, Node& page, const std::string& id,
                            Vec2 pourAt, const std::string& ghostSprite, Vec2 colliderSize, Node& exit) {
    Node& node = Place(group, id, kContainerStart);
    node.AddComponent<Platform::BoxCollider2D>().size = colliderSize;
    node.AddComponent<Velto::TwoDee::VDraggable>();
    auto& lift = node.AddComponent<Platform::SortingGroup>();
    lift.sortingOrder = kOrderDragged;
    lift.SetEnabled(false);
    auto& p = node.AddComponent<P>();
    p.id = id;
    Node& tilt = Place(node, Names::kTilt, {0, 0});
    p.pourTarget = &tilt;
    p.content = &MakeSprite(world, &tilt,
                            {.name = Names::kPicture, .sprite = "mixing/" + id, .order = kOrderContainer});
    p.pourDestination = &MakeSprite(
        world, &page,
        {.name = id + "Ghost", .sprite = ghostSprite, .pos = pourAt, .order = kOrderGhost, .active = false});
    p.donePos = &exit;
    p.pourParticle = "pour";
    p.sfxStartPour = "pour";
    return {p, tilt};
}

void BuildContainers(Platform::World& world, Node& page,
                     Tiko::Food::TikoFoodGamePourableScheduler& scheduler) {
    Node& group = Place(page, Names::kContainers, {0, 0});
    scheduler.pourableGroup = &group;
    scheduler.startPos = &Place(page, "ContainerStart", kContainerStart);
    scheduler.readyPos = &Place(page, "ContainerReady", kContainerReady);
    scheduler.sfxNext = "swish";
    Node& exit = Place(page, "ContainerExit", kContainerExit);

    for (const Carton& c : kCartons) {
        const std::string id = c.id;
        const Vec2 pourAt = kSpout - c.spout;
        auto& p = Container<Tiko::Food::TikoFoodGamePourable>(
                      world, group, page, id, pourAt, "mixing/" + id + "_pour", kContainerColliderSize, exit)
                      .pourable;
        p.sprStartPour = Platform::Resources::LoadSprite("mixing/" + id + "_pour");
        p.shakeOffset = c.shake;
        // The stream hangs from the spout of the pouring picture, whatever its own pivot.
        auto stream = Platform::Resources::LoadSprite("mixing/" + id + "_stream");
        const float drop = stream ? (1 - stream->pivot.y) * stream->WorldSize().y : 0;
        p.liquid = &MakeSprite(world, &p.GetNode(),
                               {.name = "Stream",
                                .sprite = "mixing/" + id + "_stream",
                                .pos = c.spout - Vec2{0, drop},
                                .order = kOrderStream,
                                .active = false});
        p.pourParticlePos = &Place(p.GetNode(), "Splash", kPourSurface - pourAt);
    }

    auto [egg, shell] = Container<Tiko::Food::TikoFoodGamePourableEgg>(
        world, group, page, Names::kEgg, kEggKnock, "mixing/egg", kEggColliderSize, exit);
    egg.srCrackedTop =
        &MakeSprite(world, &shell,
                    {.name = "Top", .sprite = "mixing/egg_top", .order = kOrderContainer, .active = false});
    egg.srCrackedBottom = &MakeSprite(
        world, &shell,
        {.name = "Bottom", .sprite = "mixing/egg_bottom", .order = kOrderContainer, .active = false});
    egg.crackOpenPos = &Place(page, "EggOpen", kEggOpen);
    egg.crackOpenOffsetX = 1;
    egg.sfxCracking = "crack";
    egg.sfxStartPour = "";
    egg.pourParticle = "";
    egg.particleCracked = "crack";
    egg.pourParticlePos = &Place(egg.GetNode(), "Splash", {0, 0});
}

// --- the bowl and what is in it

struct Bowl {
    Tiko::Food::TikoFoodGameBowl& bowl;
    /// The base the spoon stirs.
    Tiko::Food::TikoFoodGameCommonStirable& stirred;
    /// The cream the mixer beats, with the flavours in it.
    Tiko::IceCream::ZeliGameCreamIngredMixable& cream;
};

Bowl BuildBowl(Platform::World& world, Node& page) {
    Node& bowlNode = Place(page, Names::kBowl, kBowlPos.XY());
    auto& bowl = bowlNode.AddComponent<Tiko::Food::TikoFoodGameBowl>();
    MakeSprite(world, &bowlNode, {.name = "Back", .sprite = "mixing/bowl_back", .order = kOrderBowlBack});
    int order = kOrderLiquid;
    for (const char* id : {"milk", "cream", "sugar", "egg"}) {
        auto& sr = MakeSprite(world, &bowlNode,
                              {.name = std::string("Liquid_") + id,
                               .sprite = std::string("mixing/liquid_") + id,
                               .order = order++,
                               .active = false});
        auto& liquid = sr.GetNode().AddComponent<Tiko::Food::TikoFoodGameBowlMixLiquid>();
        liquid.id = id;
        if (std::string(id) == "egg") liquid.delay = kEggLayerDelay;
    }

    auto& stirred = MakeSprite(world, &bowlNode, {.name = "Stirred", .order = kOrderStirred});
    auto& stirable = stirred.GetNode().AddComponent<Tiko::Food::TikoFoodGameCommonStirable>();
    for (int i = 1; i <= 4; ++i)
        if (auto s = Platform::Resources::LoadSprite("mixing/stir_" + std::to_string(i)))
            stirable.spriteSteps.push_back(s);
    stirable.durationStir = 1;
    // The pictures fill the bowl's opening: turning them would tip the cream out of it.
    stirable.deltaRotationStir = 0;
    stirable.particleStep = "stir";
    stirable.sfxStir = "stir";
    stirable.sfxDone = "sparkle";

    Node& creamNode = Place(bowlNode, Names::kCream, {0, 0});
    creamNode.AddComponent<Platform::BoxCollider2D>().size = kBowlColliderSize;
    auto& cream = creamNode.AddComponent<Tiko::IceCream::ZeliGameCreamIngredMixable>();
    cream.resourcePrefix = "cream_mix";
    cream.srMixables = {
        &MakeSprite(world, &creamNode, {.name = "Layer1", .order = kOrderLayer, .active = false}),
        &MakeSprite(world, &creamNode, {.name = "Layer2", .order = kOrderLayer + 1, .active = false})};
    cream.srRaw =
        &MakeSprite(world, &creamNode, {.name = "Raw", .pos = kRawPos, .order = kOrderRaw, .active = false});
    cream.mixRotationSpeed = 0;  // as for the stirred base: the layers fill the opening
    // The swirl is drawn round and turns flat on the surface: its plane is squashed to the surface.
    Node& plane = Place(creamNode, "SwirlPlane", kCreamCentre);
    plane.SetLocalScale({1, kCreamRadii.y / kCreamRadii.x, 1});
    cream.srSwirl = &MakeSprite(world, &plane, {.name = "Swirl", .order = kOrderSwirl, .active = false});
    cream.creamCentre = kCreamCentre;
    cream.creamRadii = kBeatersInCream;
    cream.particleRawAdded = "plop";
    cream.particleDone = "done";
    cream.particleMixing = "mixing";
    cream.sfxRawAdded = "plop";
    cream.sfxDone = "sparkle";
    cream.sfxMixing = "whirr";

    MakeSprite(world, &bowlNode,
               {.name = Names::kFront, .sprite = "mixing/bowl_front", .order = kOrderBowlFront});
    return {bowl, stirable, cream};
}

// --- the flavour strip

std::vector<std::string> CatalogueFlavours() {
    std::vector<std::string> ids;
    auto text = Platform::Resources::LoadText("data/catalogue");
    if (!text) return ids;
    const auto json = nlohmann::json::parse(text->text, nullptr, false);
    if (!json.is_object() || !json.contains("ingreds") || !json["ingreds"].is_array()) return ids;
    for (const auto& ingred : json["ingreds"])
        if (ingred.is_object() && ingred.contains("id") && ingred["id"].is_string())
            ids.push_back(ingred["id"].get<std::string>());
    return ids;
}

Tiko::Food::TikoFoodGameScrollSnap& BuildStrip(Platform::World& world, Node& pages) {
    Node& stripNode = Place(pages, Names::kIngredStrip, kStripHidden);
    auto& tray = stripNode.AddComponent<Platform::SpriteRenderer>();
    tray.sprite = Platform::Resources::LoadSprite("mixing/strip_bg");
    tray.sortingOrder = kOrderStrip;
    stripNode.AddComponent<Platform::SpriteMask>().sprite = tray.sprite;
    stripNode.AddComponent<Platform::BoxCollider2D>().size = kStripColliderSize;
    auto& strip = stripNode.AddComponent<Tiko::Food::TikoFoodGameScrollSnap>();
    strip.boundRenderer = &tray;
    strip.pageSize = kStripPageStep;
    strip.showPos = kStripShow;

    const std::vector<std::string> flavours = CatalogueFlavours();
    const int pageCount =
        std::min(kMaxPageDots, static_cast<int>((flavours.size() + kItemsPerPage - 1) / kItemsPerPage));
    Node& dotsNode = Place(stripNode, "PageDots", {0, kPageDotsY});
    auto& dots = dotsNode.AddComponent<Tiko::Food::TikoFoodGameScrollDots>();
    dots.snap = &strip;
    dots.sprOn = Platform::Resources::LoadSprite("mixing/page_dot_on");
    dots.sprOff = Platform::Resources::LoadSprite("mixing/page_dot_off");
    for (int i = 0; i < pageCount; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(pageCount - 1) / 2) * kPageDotSpacing;
        dots.dots.push_back(&MakeSprite(world, &dotsNode,
                                        {.name = "Dot" + std::to_string(i + 1),
                                         .sprite = "mixing/page_dot_off",
                                         .pos = {x, 0},
                                         .order = kOrderStrip + 1}));
    }
    Tiko::Food::TikoFoodGameScrollItemGroup* group = nullptr;
    for (std::size_t i = 0; i < flavours.size(); ++i) {
        if (i % kItemsPerPage == 0) {
            group = &stripNode.CreateChild(Names::Numbered(Names::kPage, i / kItemsPerPage + 1))
                         .AddComponent<Tiko::Food::TikoFoodGameScrollItemGroup>();
            group->maxColumnCount = kItemsPerPage;
            group->spacing = kItemSpacing;
        }
        const std::string& id = flavours[i];
        auto& plate = MakeSprite(world, &group->GetNode(),
                                 {.name = id, .sprite = "mixing/item_bg", .order = kOrderStrip + 1});
        plate.maskInteraction = Platform::MaskInteraction::VisibleInsideMask;
        auto& thumb =
            MakeSprite(world, &plate.GetNode(),
                       {.name = "Thumb", .sprite = "ingreds_cream/" + id, .order = kOrderStrip + 2});
        thumb.maskInteraction = Platform::MaskInteraction::VisibleInsideMask;
        thumb.GetNode().SetLocalScale({kThumbScale, kThumbScale, 1});
        auto& item = plate.GetNode().AddComponent<Tiko::IceCream::ZeliGameCreamIngredScrollItem>();
        item.id = id;
        item.boundRenderer = &plate;
        item.srThumb = &thumb;
    }
    // A shorter last page starts where the others do, so its first flavour peeks in as theirs do.
    const std::size_t last = flavours.size() % kItemsPerPage;
    if (group && last != 0)
        if (auto plate = Platform::Resources::LoadSprite("mixing/item_bg")) {
            const float pitch = plate->WorldSize().x + kItemSpacing;
            group->offset.x = -static_cast<float>(kItemsPerPage - last) * pitch / 2;
        }
    return strip;
}

// --- the HUD: Next and the question

Tiko::Food::TikoFoodGameButton& BuildNext(Node& hud) {
    Platform::Image& image = MakeImage(
        hud,
        {.name = Names::kBtnNext, .pos = kNextHide, .size = kNextSize, .anchor = {1, 0}, .active = false},
        "ui/hud/btn_next");
    Node& node = image.GetNode();
    auto& btn = node.AddComponent<Tiko::Food::TikoFoodGameButton>();
    btn.btn = &node.AddComponent<Platform::Button>();
    btn.showPos = kNextShow;
    btn.hidePos = kNextHide;
    return btn;
}

struct Popup {
    Tiko::TikoUIPopConfirm& pop;
    /// The chosen flavour's picture, on the left.
    Platform::Image& chosen;
};

Popup BuildPopup(Node& hud) {
    Platform::Image& panel =
        MakeImage(hud, {.name = Names::kPopConfirm, .pos = kPopupHide, .size = kPopupSize, .active = false},
                  "ui/hud/panel_popup");
    Node& node = panel.GetNode();
    // Pictures first: a young player reads "this flavour and another one?" without the words. The page
    // puts the chosen flavour's picture on the left when it asks.
    Platform::Image& chosen = MakeImage(
        node, {.name = "FlavourA", .pos = {-kPopupPictureX, kPopupPictureY}, .size = kPopupPictureSize},
        "ingreds_cream/vanilla");
    chosen.raycastTarget = false;
    MakeImage(node, {.name = "FlavourB", .pos = {kPopupPictureX, kPopupPictureY}, .size = kPopupPictureSize},
              "ui/hud/flavour_mystery")
        .raycastTarget = false;
    MakeText(node, {.name = "Plus", .pos = {0, kPopupPictureY}, .size = {90, 110}}, "+",
             {.fontSize = 96, .color = Palette::Strawberry});
    Platform::Text& question =
        MakeText(node, {.name = "Question", .pos = kPopupTextPos, .size = kPopupTextSize}, "",
                 {.fontSize = 30, .color = Palette::Chocolate});
    auto& pop = node.AddComponent<Tiko::TikoUIPopConfirm>();
    pop.txtContent = &question;
    pop.btnYes = &MakeImage(node, {.name = Names::kBtnYes, .pos = kPopupYes, .size = kPopupButtonSize},
                            "ui/hud/btn_yes")
                      .GetNode()
                      .AddComponent<Platform::Button>();
    pop.btnNo =
        &MakeImage(node, {.name = Names::kBtnNo, .pos = kPopupNo, .size = kPopupButtonSize}, "ui/hud/btn_no")
             .GetNode()
             .AddComponent<Platform::Button>();
    pop.showPos = kPopupShow;
    pop.hidePos = kPopupHide;
    return {pop, chosen};
}

}  // namespace

MixingPage BuildMixingPage(const MixingPageParts& parts) {
    Platform::World& world = parts.world;
    Node& pageNode = parts.pages.CreateChild(Names::kPageMixing);
    pageNode.SetSiblingIndex(0);
    auto& page = pageNode.AddComponent<Tiko::IceCream::ZeliGamePageMixing>();
    page.id = "mixing";
    page.sfxShowMixer = "whoop";

    const Bowl bowl = BuildBowl(world, pageNode);
    page.bowl = &bowl.bowl;
    page.mixedCream = &bowl.cream;
    page.rightDonePos = &Place(pageNode, "BowlExit", kBowlExit);

    auto& scheduler =
        Place(pageNode, "Pouring", {0, 0}).AddComponent<Tiko::Food::TikoFoodGamePourableScheduler>();
    BuildContainers(world, pageNode, scheduler);
    page.pourableGroup = &scheduler;

    Node& spoon = Place(pageNode, Names::kSpoon, kSpoonStart);
    spoon.AddComponent<Platform::BoxCollider2D>().size = kBowlColliderSize;
    spoon.AddComponent<Velto::TwoDee::VDraggable>();
    auto& stirrer = spoon.AddComponent<Tiko::Food::TikoFoodGameCircularStirrer>();
    stirrer.tool =
        &MakeSprite(world, &spoon, {.name = Names::kTool, .sprite = "mixing/spoon", .order = kOrderInBowl});
    stirrer.stirTarget = &bowl.stirred;
    page.stirrer = &stirrer;
    page.stirrerReadyPos = &Place(pageNode, "SpoonReady", kSpoonReady);
    page.leftDonePos = &Place(pageNode, "SpoonExit", kSpoonExit);
    page.srSpinInstruction = &MakeSprite(world, &pageNode,
                                         {.name = "SpinInstruction",
                                          .sprite = "mixing/spin_instruction",
                                          .pos = kSpinInstructionPos,
                                          .order = kOrderHint,
                                          .active = false});

    // The mixer hangs under the cream, which takes the touches of every part of it: a child grabs it
    // by its head as often as by its beaters. It flies by world positions, so the bowl does not carry
    // it about.
    Tiko::IceCream::ZeliGameCreamIngredMixable& cream = bowl.cream;
    Node& creamNode = cream.GetNode();
    auto& mixer = MakeSprite(world, &creamNode,
                             {.name = Names::kMixer, .sprite = "mixing/mixer", .order = kOrderMixer});
    mixer.GetNode().SetPosition(V3(kMixerHidden));
    if (mixer.sprite) {
        auto& grip = mixer.GetNode().AddComponent<Platform::BoxCollider2D>();
        grip.size = mixer.sprite->WorldSize();
        grip.offset = {(0.5f - mixer.sprite->pivot.x) * grip.size.x,
                       (0.5f - mixer.sprite->pivot.y) * grip.size.y};
    }
    cream.srMixer = &mixer;
    cream.sprMixerOn = Platform::Resources::LoadSprite("mixing/mixer_on");
    cream.particleMixerPos = &Place(mixer.GetNode(), "Tip", kMixerTip);
    cream.hideMixerPos = &Place(pageNode, "MixerHidden", kMixerHidden);

    // The strip sits next to the page, not in it: the page hides itself before the strip starts, and
    // the strip only finds items on nodes that are showing.
    auto& strip = BuildStrip(world, parts.pages);
    strip.GetNode().SetSiblingIndex(1);
    page.selectIngredScroll = &strip;

    page.btnNext = &BuildNext(parts.hud);
    const Popup popup = BuildPopup(parts.hud);
    page.popConfirm = &popup.pop;
    page.imgPopChosen = &popup.chosen;

    auto effects = Effects();
    for (auto& e : effects) parts.particles.templates.push_back(std::move(e));
    return {page, bowl.bowl, cream};
}

}  // namespace Scenes
