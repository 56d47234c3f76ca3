#include "scenes/DecoratePage.h"

#include <string>
#include <vector>

#include "core/NodeNames.h"
#include "food/TikoFoodGameBiteable.h"
#include "food/TikoFoodGameButton.h"
#include "food/TikoFoodGameScrollItemGroup.h"
#include "food/TikoFoodGameScrollSnap.h"
#include "food/TikoFoodGameToppingTarget.h"
#include "food/TikoFoodGameToppingTargetItem.h"
#include "icecream/ZeliGameCelebration.h"
#include "icecream/ZeliGameConeScrollItem.h"
#include "icecream/ZeliGameIceBoxScroll.h"
#include "icecream/ZeliGameIceBoxScrollGroup.h"
#include "icecream/ZeliGameIceBoxScrollItem.h"
#include "icecream/ZeliGameIceCone.h"
#include "icecream/ZeliGameIceCream.h"
#include "icecream/ZeliGamePageDecorate.h"
#include "icecream/ZeliGameScrollTopping.h"
#include "icecream/ZeliGameScrollToppingBtn.h"
#include "icecream/ZeliGameScrollToppingGroup.h"
#include "icecream/ZeliGameScrollToppingItem.h"
#include "icecream/ZeliGameScrollToppings.h"
#include "icecream/ZeliGameTalkingPanda.h"
#include "input/VParticlePool.h"
#include "platform/io/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/SceneKit.h"

namespace Names = Velto::NodeNames;

namespace Scenes {

namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vec2;

// --- the cone (world units). The camera shows y from -7.5 to 7.5; the plate stands in front of the
// cabinets, so a cone with three scoops reaches about y = 4.8.
constexpr Vec2 kConePos{0, -1};         // the rim; the page moves it to x = 3 for the scoops
constexpr Vec2 kPlatePos{0, -4};        // from the rim
constexpr float kBottomScoopY = -0.2f;  // the first scoop's foot, so its drips hang over the rim
constexpr float kScoopBand = 0.75f;     // half the height a scoop shows under the next one
constexpr Vec2 kSyrupOnScoop{0, 3.0f};  // from the scoop's foot
constexpr int kSlotCount = 3;
constexpr Vec2 kStartAddPos{0, 11};                         // above the top edge, straight over the cone
constexpr Vec2 kRemovePos{14, kBottomScoopY + kScoopBand};  // off to the right, at the bottom slot
constexpr Vec2 kTrashPos{0, -12};
constexpr Vec2 kFoodColliderSize{3.6f, 9.7f};  // from the cone's tip to the top scoop
constexpr Vec2 kFoodColliderOffset{0, 0.95f};
// A bite's cut surface: a band this wide round the hole, where the food shows a shade darker.
constexpr float kBiteEdge = 0.14f;
constexpr Color kCutSurface{0.66f, 0.56f, 0.5f, 1};
// The shapes the pictures show, in their own units: what a bite can take and what is left of it.
const std::vector<Vec2> kConeOutline{{-1.34f, 0.28f}, {1.34f, 0.28f},  {1.34f, -0.3f}, {1.07f, -0.3f},
                                     {0, -4.0f},      {-1.07f, -0.3f}, {-1.34f, -0.3f}};
const std::vector<Vec2> kScoopOutline{{-1.44f, 0.61f}, {-1.63f, 1.3f}, {-1.53f, 1.8f}, {-1.2f, 2.35f},
                                      {-0.65f, 2.65f}, {0, 2.72f},     {0.65f, 2.65f}, {1.2f, 2.35f},
                                      {1.53f, 1.8f},   {1.63f, 1.3f},  {1.44f, 0.61f}, {1.3f, 0.25f},
                                      {-1.3f, 0.25f}};

// Where sprinkles land on a scoop: the dome and the top of the skirt (its outline above the drips'
// ends), drawn in towards the middle so that a piece lies wholly on the scoop.
std::vector<Vec2> SprinkleArea() {
    constexpr float kSkirtTop = 0.6f;
    constexpr Vec2 kInward{0.86f, 0.96f};
    std::vector<Vec2> area;
    for (std::size_t i = 0; i < kScoopOutline.size(); ++i) {
        const Vec2 a = kScoopOutline[i], b = kScoopOutline[(i + 1) % kScoopOutline.size()];
        if (a.y >= kSkirtTop) area.push_back(a);
        if ((a.y >= kSkirtTop) != (b.y >= kSkirtTop))
            area.push_back(Vec2::Lerp(a, b, (kSkirtTop - a.y) / (b.y - a.y)));
    }
    for (Vec2& p : area) p = {p.x * kInward.x, p.y * kInward.y};
    return area;
}

// --- the strips. The ice box and the topping panel slide along the left edge; their trays leave the
// top corner to the home and book buttons.
constexpr Vec2 kTrayScale{1, 0.75f};  // a 2.75 x 11.25 tray
constexpr float kTrayCentreY = -2.1f;
constexpr Vec2 kTrayColliderSize{2.75f, 11.25f};
constexpr Vec2 kPanelHidden{-30, 0};  // until the first slide puts it beyond the left edge
constexpr float kIceBoxSpacing = 0.2f;
constexpr Vec2 kNewMarkPos{0.72f, 0.72f};  // on the tub's top-right corner
// The name's sticker across the foot of the cup (the tub is 2 x 2 units), two short lines of capitals.
constexpr Vec2 kTitlePos{0, -0.66f};
constexpr Vec2 kTitleSize{184, 50};
constexpr int kTitleFontSize = 19;
constexpr int kToppingsPerPage = 4;
constexpr float kToppingSpacing = 0.3f;
constexpr float kDragScale = 0.6f;
// A sprinkle jar is held upside down, lid first, and sheds a piece every so far it travels. With the
// limit of 50, a child gets two or three good shakes across the scoops.
constexpr float kShakeSpacing = 0.2f;
constexpr float kShakeTilt = 165;
constexpr Vec2 kJarHold{-0.1f, 0.5f};  // the turned jar above the finger, which holds it by the lid
constexpr Vec2 kJarMouth{0, 0.05f};
constexpr Vec2 kShakeScatter{0.35f, 0.45f};
constexpr int kShakeOnRelease = 3;
// The kind tabs stand out of the tray's right edge, two units across (big enough for a small finger)
// and under the home button on a phone.
constexpr float kKindX = 2.35f;
constexpr float kKindY[] = {2.3f, 0.0f};
constexpr float kKindPictureScale = 0.7f;

constexpr Vec2 kConeStripShow{7, 0.5f};  // right of the cone on every screen
constexpr Vec2 kConeStripHidden{22, 0.5f};
constexpr Vec2 kConeStripScale{1, 0.62f};
constexpr Vec2 kConeStripColliderSize{2.75f, 9.3f};
constexpr float kConeSpacing = 0.25f;

// --- sorting orders
constexpr int kOrderPlate = 5;
constexpr int kOrderCone = 10;  // the scoops go 12, 14, 16 with their syrups one above
constexpr int kOrderSprinkles = 20;
constexpr int kOrderTray = 40;
constexpr int kOrderItem = 41;
constexpr int kOrderMarker = 42;
constexpr int kOrderDragged = 80;
constexpr int kOrderCrumbs = 50;
constexpr int kOrderConfetti = 90;  // over the whole ice cream and the strips

// --- HUD places (canvas units of the 1136 x 640 reference layout)
constexpr Vec2 kButtonSize{140, 140};
constexpr Vec2 kCornerShow{-100, 100};  // from the bottom-right corner
constexpr Vec2 kCornerHide{160, 100};
constexpr Vec2 kCameraShow{-100, 270};  // above Next
constexpr Vec2 kCameraHide{160, 270};
constexpr Vec2 kFlashSize{6000, 6000};  // beyond every screen's edges

// The "all gone!" banner, high over the plate and right of the panda's bubble, with its words on the
// ribbon.
constexpr Vec2 kBannerPos{140, 130};
constexpr Vec2 kBannerSize{460, 300};
constexpr Vec2 kBannerTextPos{0, 20};
constexpr Vec2 kBannerTextSize{330, 70};
constexpr int kBannerFontSize = 46;

// --- the page's effects
// Crumbs off each bite.
const EffectLook kCrumbs{.sprite = "particles/crumb",
                         .look = {.startColor = {1, 0.93f, 0.8f, 1},
                                  .endColor = {1, 0.9f, 0.75f, 0},
                                  .sortingOrder = kOrderCrumbs,
                                  .duration = 0.1f,
                                  .bursts = {{0, 8}},
                                  .lifetime = {0.4f, 0.7f},
                                  .speed = {1.5f, 3},
                                  .size = {0.2f, 0.35f},
                                  .spreadDegrees = 160,
                                  .shapeRadius = 0.3f,
                                  .gravity = 9,
                                  .randomStartRotation = true}};
// All gone: stars from the plate and confetti in the palette's colours, falling as they spin.
const EffectLook kAllGoneStars{.sprite = "particles/star",
                               .look = {.startColor = Palette::Lemon,
                                        .endColor = {1, 1, 1, 0},
                                        .sortingOrder = kOrderConfetti + 1,
                                        .duration = 0.2f,
                                        .bursts = {{0, 14}},
                                        .lifetime = {0.9f, 1.5f},
                                        .speed = {4, 8},
                                        .size = {0.5f, 0.9f},
                                        .sizeOverLifeEnd = 0.5f,
                                        .shapeRadius = 0.6f,
                                        .gravity = 4,
                                        .angularSpeedMax = 180}};
const Color kConfettiColours[] = {Palette::Strawberry, Palette::Mint, Palette::Sky, Palette::Lemon};
EffectLook Confetti(Color c) {
    return {.sprite = "particles/confetti",
            .look = {.startColor = c,
                     .endColor = {c.r, c.g, c.b, 0.4f},
                     .sortingOrder = kOrderConfetti,
                     .duration = 0.2f,
                     .bursts = {{0, 22}},
                     .lifetime = {1.6f, 2.6f},
                     .speed = {5, 11},
                     .size = {0.45f, 0.7f},
                     .spreadDegrees = 120,
                     .shapeRadius = 1.0f,
                     .gravity = 6,
                     .angularSpeedMax = 400,
                     .randomStartRotation = true,
                     .maxParticles = 40}};
}

const char* const kCones[] = {"cone_waffle", "cone_chocolate", "cone_strawberry", "cone_rainbow"};
struct Kind {
    const char* id;
    const char* tab;  // the picture on its tab
    std::vector<const char*> toppings;
};
const Kind kKinds[] = {
    {Names::kSyrupKind,
     "syrup_chocolate",
     {"syrup_chocolate", "syrup_strawberry", "syrup_caramel", "syrup_blueberry"}},
    {Names::kSprinkleKind,
     "sprinkle_rainbow",
     {"sprinkle_rainbow", "sprinkle_chocolate", "sprinkle_hearts", "sprinkle_stars", "sprinkle_nuts",
      "sprinkle_cherry"}},
};

void Scale(Node& n, Vec2 s) {
    n.SetLocalScale({s.x, s.y, 1});
}

/// A tray that clips what lies on it: the strip's pages beyond the one in view stay hidden.
Platform::SpriteRenderer& Tray(Platform::World& world, Node& strip, const std::string& sprite) {
    auto& tray =
        MakeSprite(world, &strip,
                   {.name = Names::kTray, .sprite = sprite, .pos = {0, kTrayCentreY}, .order = kOrderTray});
    Scale(tray.GetNode(), kTrayScale);
    tray.GetNode().AddComponent<Platform::SpriteMask>().sprite = tray.sprite;
    return tray;
}

/// A picture on a tub of the ice box, clipped by the tray as the tub is; hidden until the tub asks.
Platform::SpriteRenderer& TubPart(Node& tub, const std::string& name, const std::string& sprite, int order) {
    auto& sr = MakeSprite(tub, {.name = name, .sprite = sprite, .order = order, .active = false});
    sr.maskInteraction = Platform::MaskInteraction::VisibleInsideMask;
    return sr;
}

/// The flavour's name on a sticker across the foot of a tub's cup, clipped by the tray as the tub is.
Platform::Text& TubTitle(Node& tub) {
    Node& title = tub.CreateChild("Title");
    title.SetLocalPosition({kTitlePos.x, kTitlePos.y, 0});
    // Text is laid out in hundredths of a world unit, as the UI's canvas units are.
    title.SetLocalScale({0.01f, 0.01f, 1});
    title.AddComponent<Platform::UIRect>().sizeDelta = kTitleSize;
    title.AddComponent<Platform::SortingGroup>().sortingOrder = kOrderMarker;
    auto& text = title.AddComponent<Platform::Text>();
    text.fontSize = kTitleFontSize;
    text.color = Palette::Chocolate;
    text.raycastTarget = false;
    text.maskInteraction = Platform::MaskInteraction::VisibleInsideMask;
    Node& sticker = title.CreateChild("Sticker");
    sticker.SetLocalScale({100, 100, 1});
    auto& sr = sticker.AddComponent<Platform::SpriteRenderer>();
    sr.sprite = Platform::Resources::LoadSprite("icebox/label");
    sr.sortingOrder = -1;  // under the letters, within the title's group
    sr.maskInteraction = Platform::MaskInteraction::VisibleInsideMask;
    return text;
}

Platform::BoxCollider2D& TrayCollider(Node& strip) {
    auto& col = strip.AddComponent<Platform::BoxCollider2D>();
    col.size = kTrayColliderSize;
    col.offset = {0, kTrayCentreY};
    return col;
}

// --- the cone and what goes on it

struct Cone {
    Tiko::IceCream::ZeliGameIceCone& cone;
    /// Everything that is eaten.
    Tiko::Food::TikoFoodGameBiteable& biteable;
    /// Where the sprinkles land.
    Tiko::Food::TikoFoodGameToppingTarget& toppings;
};

Cone BuildCone(Platform::World& world, Node& page) {
    Node& coneNode = Place(page, Names::kIceCone, kConePos);
    auto& cone = coneNode.AddComponent<Tiko::IceCream::ZeliGameIceCone>();
    cone.resourcePrefixCone = "cones";
    cone.resourcePrefixCream = "scoops";
    cone.resourcePrefixToppings = "toppings";
    cone.resourcePrefixSwirl = "scoops_swirl";
    cone.sortingOrderCream = kOrderCone;
    cone.toppingRotation = {340, 380};  // within 20 degrees either way
    cone.sfxAddCream = "swish";
    cone.sfxAddedCream = "plop";
    cone.sfxAddSyrup = "pour";
    MakeSprite(world, &coneNode,
               {.name = "Plate", .sprite = "decorate/plate", .pos = kPlatePos, .order = kOrderPlate});
    cone.startAddPos = &Place(coneNode, "StartAdd", kStartAddPos);
    cone.removePos = &Place(coneNode, "Remove", kRemovePos);

    // Everything that is eaten hangs on one node, which jolts at each bite.
    Node& food = Place(coneNode, Names::kFood, {0, 0});
    auto& col = food.AddComponent<Platform::BoxCollider2D>();
    col.size = kFoodColliderSize;
    col.offset = kFoodColliderOffset;
    auto& biteable = food.AddComponent<Tiko::Food::TikoFoodGameBiteable>();

    auto& coneSr =
        MakeSprite(world, &food, {.name = Names::kCone, .sprite = "cones/cone_waffle", .order = kOrderCone});
    coneSr.maskInteraction = Platform::MaskInteraction::VisibleOutsideMask;
    coneSr.maskEdgeColor = kCutSurface;
    cone.srCone = &coneSr;
    biteable.srBounds.push_back(&coneSr);
    biteable.pieces.push_back({.parts = {{&coneSr, kConeOutline}}, .node = &coneSr.GetNode()});

    std::vector<Platform::SpriteRenderer*> creams;
    for (int i = 0; i < kSlotCount; ++i) {
        // A slot's node sits in the middle of the band its scoop shows, so a syrup goes to the scoop
        // it is dropped on. Empty slots wait above the view, where no sprinkle can land on them.
        const Vec2 rest{0, kBottomScoopY + kScoopBand};
        Node& slotNode = Place(food, Names::Numbered(Names::kScoop, i + 1), i == 0 ? rest : kStartAddPos);
        auto& slot = slotNode.AddComponent<Tiko::IceCream::ZeliGameIceCream>();
        slot.srCream = &MakeSprite(
            world, &slotNode, {.name = Names::kCream, .sprite = "scoops/vanilla", .pos = {0, -kScoopBand}});
        slot.srCream->maskInteraction = Platform::MaskInteraction::VisibleOutsideMask;
        slot.srCream->maskEdgeColor = kCutSurface;
        slot.srSyrup =
            &MakeSprite(world, &slotNode,
                        {.name = Names::kSyrup, .pos = kSyrupOnScoop - Vec2{0, kScoopBand}, .active = false});
        slot.srSyrup->maskInteraction = Platform::MaskInteraction::VisibleOutsideMask;
        slot.srSyrup->maskEdgeColor = kCutSurface;
        slot.srSwirl =
            &MakeSprite(world, &slotNode, {.name = "Swirl", .pos = {0, -kScoopBand}, .active = false});
        slot.srSwirl->maskInteraction = Platform::MaskInteraction::VisibleOutsideMask;
        slot.srSwirl->maskEdgeColor = kCutSurface;
        slot.SetSortingOrder(kOrderCone + 2 * (i + 1));
        creams.push_back(slot.srCream);
        biteable.srBounds.push_back(slot.srCream);
        // The syrup cap rises above its scoop's dome: it is eaten too.
        biteable.srBounds.push_back(slot.srSyrup);
        biteable.srBounds.push_back(slot.srSwirl);
        biteable.pieces.push_back(
            {.parts = {{slot.srCream, kScoopOutline}, {slot.srSyrup, {}}, {slot.srSwirl, kScoopOutline}},
             .node = &slotNode});
    }

    Node& targetNode = Place(food, Names::kSprinkles, {0, 0});
    targetNode.AddComponent<Platform::SortingGroup>().sortingOrder = kOrderSprinkles;
    auto& target = targetNode.AddComponent<Tiko::Food::TikoFoodGameToppingTarget>();
    target.boundRenderers = creams;
    target.boundOutline = SprinkleArea();
    target.templateItem = {Names::kSprinkle, [](Node& n) {
                               auto& sr = n.AddComponent<Platform::SpriteRenderer>();
                               sr.maskInteraction = Platform::MaskInteraction::VisibleOutsideMask;
                               // Cut through like the scoop it lies on, or a bite's rim vanishes
                               // wherever pieces cover it.
                               sr.maskEdgeColor = kCutSurface;
                               // A placed sprinkle is small, but a finger moving it again is not.
                               n.AddComponent<Platform::BoxCollider2D>().size = kFingerSize;
                               n.AddComponent<Tiko::Food::TikoFoodGameToppingTargetItem>();
                           }};
    target.trashPos = &Place(coneNode, "Trash", kTrashPos);
    target.sfxTrash = "whoop";
    target.sfxDragStart = "tap";
    target.sfxDragEnd = "plop";
    target.addToppingSfxs = {"pop", "tap"};
    cone.toppingTarget = &target;
    biteable.riders = &targetNode;

    Node& bite = Place(food, Names::kBite, {0, 0});
    auto& mask = bite.AddComponent<Platform::SpriteMask>();
    mask.sprite = Platform::Resources::LoadSprite("food/bite");
    mask.edgeWidth = kBiteEdge;
    bite.SetActive(false);
    biteable.template_ = &mask;
    biteable.rangeScale = {0.9f, 1.2f};
    biteable.rangeRotation = {0, 360};
    biteable.particleBite = "bite";
    biteable.sfxBite = "bite";
    biteable.sfxDrop = "whoop";
    biteable.shakeTarget = &food;
    biteable.shakeOffset = {0.08f, 0.05f};
    return {cone, biteable, target};
}

Velto::TwoDee::TemplateConfig Crumbs() {
    return PooledEffect("bite", {"Crumbs", [](Node& n) { AddEffect(n, kCrumbs); }});
}

Velto::TwoDee::TemplateConfig AllGoneBurst() {
    return PooledEffect("all_gone", {"AllGoneBurst", [](Node& n) {
                                         AddEffect(n, kAllGoneStars);
                                         int i = 0;
                                         for (const Color& c : kConfettiColours)
                                             AddEffect(n.CreateChild("Confetti" + std::to_string(++i)),
                                                       Confetti(c));
                                     }});
}

Tiko::IceCream::ZeliGameCelebration& BuildCelebration(Node& hud) {
    Node& node = MakeRect(hud, {.name = Names::kCelebration, .size = {0, 0}});
    auto& party = node.AddComponent<Tiko::IceCream::ZeliGameCelebration>();
    Platform::Image& banner =
        MakeImage(node, {.name = Names::kAllGone, .pos = kBannerPos, .size = kBannerSize, .active = false},
                  "ui/celebrate/all_gone");
    banner.raycastTarget = false;
    party.banner = &banner.GetNode();
    party.txtBanner =
        &MakeText(banner.GetNode(), {.name = "Text", .pos = kBannerTextPos, .size = kBannerTextSize}, "",
                  {.fontSize = kBannerFontSize, .color = Palette::Cream});
    party.particles = {"all_gone"};
    party.sfxFanfare = "fanfare";
    party.sfxCheer = "cheer";
    return party;
}

// --- the strips

Tiko::Food::TikoFoodGameScrollSnap& BuildConeStrip(Platform::World& world, Node& pages) {
    Node& stripNode = Place(pages, Names::kConeStrip, kConeStripHidden);
    auto& tray = MakeSprite(world, &stripNode,
                            {.name = Names::kTray, .sprite = "decorate/panel_bg_tall", .order = kOrderTray});
    Scale(tray.GetNode(), kConeStripScale);
    stripNode.AddComponent<Platform::BoxCollider2D>().size = kConeStripColliderSize;
    auto& strip = stripNode.AddComponent<Tiko::Food::TikoFoodGameScrollSnap>();
    strip.direction = Tiko::Food::TikoFoodGameScrollSnap::Direction::Vertical;
    strip.boundRenderer = &tray;
    strip.showPos = kConeStripShow;
    Node& group = stripNode.CreateChild(Names::Numbered(Names::kPage, 1));
    auto& g = group.AddComponent<Tiko::Food::TikoFoodGameScrollItemGroup>();
    g.maxColumnCount = 1;
    g.spacing = kConeSpacing;
    for (const char* id : kCones) {
        auto& thumb = MakeSprite(
            world, &group, {.name = id, .sprite = std::string("cones_thumb/") + id, .order = kOrderItem});
        auto& item = thumb.GetNode().AddComponent<Tiko::IceCream::ZeliGameConeScrollItem>();
        item.id = id;
        item.boundRenderer = &thumb;
        item.minHitSize = kFingerSize;
    }
    return strip;
}

Tiko::IceCream::ZeliGameIceBoxScroll& BuildIceBox(Platform::World& world, Node& pages) {
    Node& node = Place(pages, Names::kIceBox, kPanelHidden);
    auto& tray = Tray(world, node, "icebox/strip_bg_tall");
    TrayCollider(node);
    auto& box = node.AddComponent<Tiko::IceCream::ZeliGameIceBoxScroll>();
    box.direction = Tiko::TikoHudScrollSnap::Direction::Vertical;
    box.boundRenderer = &tray;
    box.templateGroup = {
        "Page", [](Node& n) {
            auto& group = n.AddComponent<Tiko::IceCream::ZeliGameIceBoxScrollGroup>();
            group.maxColumnCount = 1;
            group.spacing = kIceBoxSpacing;
            group.offset = {0, kTrayCentreY};
            group.templateItem = {
                "Tub", [](Node& tub) {
                    auto& sr = tub.AddComponent<Platform::SpriteRenderer>();
                    sr.sortingOrder = kOrderItem;
                    sr.maskInteraction = Platform::MaskInteraction::VisibleInsideMask;
                    auto& item = tub.AddComponent<Tiko::IceCream::ZeliGameIceBoxScrollItem>();
                    item.resourcePrefix = "icebox";
                    item.boundRenderer = &sr;
                    item.txtTitle = &TubTitle(tub);
                    item.minHitSize = kFingerSize;
                    item.resourcePrefixSwirl = "icebox_swirl";
                    item.srSwirl = &TubPart(tub, "Swirl", "", kOrderItem);
                    // Under the tub, over the tray.
                    item.srOwn = &TubPart(tub, "Glow", "icebox/own_glow", kOrderTray);
                    auto& badge = MakeSprite(
                        tub,
                        {.name = "New", .sprite = "ui/hud/badge", .pos = kNewMarkPos, .order = kOrderMarker});
                    badge.maskInteraction = Platform::MaskInteraction::VisibleInsideMask;
                    item.panelNew = &badge;
                }};
        }};
    return box;
}

Tiko::IceCream::ZeliGameScrollToppings& BuildToppings(Platform::World& world, Node& pages) {
    Node& node = Place(pages, Names::kToppingsPanel, kPanelHidden);
    auto& panel = node.AddComponent<Tiko::IceCream::ZeliGameScrollToppings>();
    auto& tray = Tray(world, node, "decorate/panel_bg_tall");
    panel.boundRenderer = &tray;
    panel.defaultSelectedId = kKinds[0].id;
    panel.sfxChangeScrollIdx = "tap";
    // Beside the panel, not on it: a topping held while the panel slides away stays under the finger.
    auto& dragged =
        MakeSprite(world, &pages, {.name = "DraggedTopping", .order = kOrderDragged, .active = false});

    int k = 0;
    for (const Kind& kind : kKinds) {
        Node& scrollNode = Place(node, std::string(Names::kScroll) + kind.id, {0, 0});
        TrayCollider(scrollNode);
        auto& scroll = scrollNode.AddComponent<Tiko::IceCream::ZeliGameScrollTopping>();
        scroll.id = kind.id;
        scroll.direction = Tiko::TikoHudScrollSnap::Direction::Vertical;
        scroll.boundRenderer = &tray;
        Node* group = nullptr;
        for (std::size_t i = 0; i < kind.toppings.size(); ++i) {
            if (i % kToppingsPerPage == 0) {
                group = &scrollNode.CreateChild(Names::Numbered(Names::kPage, i / kToppingsPerPage + 1));
                auto& g = group->AddComponent<Tiko::IceCream::ZeliGameScrollToppingGroup>();
                g.maxColumnCount = 1;
                g.spacing = kToppingSpacing;
                g.offset = {0, kTrayCentreY};
                g.srDraggedItem = &dragged;
                g.dragScale = kDragScale;
                if (std::string(kind.id) == Names::kSprinkleKind) {
                    g.pourSpacing = kShakeSpacing;
                    g.pourTilt = kShakeTilt;
                    g.pourHold = kJarHold;
                    g.pourMouth = kJarMouth;
                    g.pourScatter = kShakeScatter;
                    g.pourOnRelease = kShakeOnRelease;
                }
            }
            const std::string id = kind.toppings[i];
            auto& thumb =
                MakeSprite(world, group, {.name = id, .sprite = "toppings_thumb/" + id, .order = kOrderItem});
            thumb.maskInteraction = Platform::MaskInteraction::VisibleInsideMask;
            auto& item = thumb.GetNode().AddComponent<Tiko::IceCream::ZeliGameScrollToppingItem>();
            item.id = id;
            item.boundRenderer = &thumb;
            item.minHitSize = kFingerSize;
            item.srThumb = &thumb;
        }
        panel.scrolls.push_back(&scroll);

        auto& base = MakeSprite(world, &node,
                                {.name = std::string(Names::kKind) + kind.id,
                                 .sprite = "decorate/kind_tab",
                                 .pos = {kKindX, kKindY[k]},
                                 .order = kOrderMarker});
        auto& picture = MakeSprite(world, &base.GetNode(),
                                   {.name = "Picture",
                                    .sprite = std::string("toppings_thumb/") + kind.tab,
                                    .order = kOrderMarker + 1});
        Scale(picture.GetNode(), {kKindPictureScale, kKindPictureScale});
        if (base.sprite) {
            const Vec2 tab = base.sprite->WorldSize();
            base.GetNode().AddComponent<Platform::BoxCollider2D>().size = {std::max(tab.x, kFingerUnits),
                                                                           std::max(tab.y, kFingerUnits)};
        }
        auto& btn = base.GetNode().AddComponent<Tiko::IceCream::ZeliGameScrollToppingBtn>();
        btn.id = kind.id;
        btn.srBase = &base;
        btn.sprSelect = Platform::Resources::LoadSprite("decorate/kind_tab_on");
        btn.sprUnselect = base.sprite;
        panel.selectBtns.push_back(&btn);
        ++k;
    }
    return panel;
}

Tiko::Food::TikoFoodGameButton& CornerButton(Node& hud, const std::string& name, const std::string& sprite,
                                             Vec2 show = kCornerShow, Vec2 hide = kCornerHide) {
    Platform::Image& image = MakeImage(
        hud, {.name = name, .pos = hide, .size = kButtonSize, .anchor = {1, 0}, .active = false}, sprite);
    Node& node = image.GetNode();
    auto& btn = node.AddComponent<Tiko::Food::TikoFoodGameButton>();
    btn.btn = &node.AddComponent<Platform::Button>();
    btn.showPos = show;
    btn.hidePos = hide;
    return btn;
}

}  // namespace

Tiko::IceCream::ZeliGamePageDecorate& BuildDecoratePage(const DecoratePageParts& parts) {
    Platform::World& world = parts.world;
    Node& pageNode = parts.pages.CreateChild(Names::kPageDecorate);
    auto& page = pageNode.AddComponent<Tiko::IceCream::ZeliGamePageDecorate>();
    page.id = "decorate";
    page.sfxEnd = "jingle";
    const Cone cone = BuildCone(world, pageNode);
    page.iceCone = &cone.cone;
    page.biteable = &cone.biteable;
    page.toppingTarget = &cone.toppings;

    // The strips sit next to the page, not in it: the page hides itself before they start, and they
    // only find their items on nodes that are showing. The page hides them once the game has started.
    page.selectConeScroll = &BuildConeStrip(world, parts.pages);
    page.iceBoxScroll = &BuildIceBox(world, parts.pages);
    page.toppingsScroll = &BuildToppings(world, parts.pages);

    page.btnNext = &CornerButton(parts.hud, Names::kBtnNextDecorate, "ui/hud/btn_next");
    auto& restart = CornerButton(parts.hud, Names::kBtnRestart, "ui/hud/btn_restart");
    page.btnRestart = &restart;
    page.btnHome = &parts.home;
    page.talkingPanda = parts.panda;
    page.btnCamera = &CornerButton(parts.hud, "BtnCamera", "ui/hud/btn_camera", kCameraShow, kCameraHide);
    auto& celebration = BuildCelebration(parts.hud);
    page.celebration = &celebration;
    Platform::Image& flash =
        MakeImage(parts.hud, {.name = "Flash", .size = kFlashSize, .active = false}, "ui/gallery/flash");
    flash.raycastTarget = false;
    page.imgFlash = &flash;
    celebration.pulsing = {&restart.GetNode(), &parts.home.GetNode()};

    parts.particles.templates.push_back(Crumbs());
    parts.particles.templates.push_back(AllGoneBurst());
    return page;
}

}  // namespace Scenes
