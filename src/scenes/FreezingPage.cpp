#include "scenes/FreezingPage.h"

#include <string>
#include <utility>
#include <vector>

#include "core/NodeNames.h"
#include "food/TikoFoodGameIceMachine.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameCreamIngredMixable.h"
#include "icecream/ZeliGamePageFreezing.h"
#include "icecream/ZeliGamePopInfo.h"
#include "icecream/ZeliGamePopIngredCombo.h"
#include "icecream/ZeliGamePopNewRecipe.h"
#include "icecream/ZeliGamePopRecipeBook.h"
#include "icecream/ZeliGamePopStatus.h"
#include "icecream/ZeliGamePopYummyMeter.h"
#include "input/VParticlePool.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "scenes/SceneKit.h"

namespace Names = Velto::NodeNames;

namespace Scenes {

namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vec2;
using Platform::Vec3;

// --- world places (world units, y up; the counter top runs at y = -1.8)
constexpr Vec2 kMachineStart{24, 2.2f};  // off the right edge of the widest phone; feet on the counter
// From the body's centre, as the machine is drawn (9 x 8 units)
constexpr Vec2 kShadowPos{0, -3.95f};
constexpr Vec2 kWindowPos{0, -1.1f};  // the drum, its ice and the frost on the glass
constexpr Vec2 kLampPos{-3.1f, 1.75f};
constexpr float kLampSpacing = 6.2f;  // to the right-hand lamp
constexpr Vec2 kSwitchPos{3.2f, -2.5f};
constexpr Vec2 kSwitchColliderSize{2.4f, 2.4f};
// The mixing page's cream is 7 units wide; in the 4-unit window it shows at half size.
constexpr float kCreamScale = 0.5f;
// The frozen cream lets some of the flavour's colour through.
constexpr float kIceOpacity = 0.7f;

// --- sorting orders: the machine's shadow and body, the drum, the cream in it (its own 16..18),
// the ice over the cream, the frost on the glass, the lamps and the switch
constexpr int kOrderShadow = 5;
constexpr int kOrderBody = 10;
constexpr int kOrderDrum = 12;
constexpr int kOrderIce = 20;
constexpr int kOrderFrost = 22;
constexpr int kOrderControls = 24;
constexpr int kOrderSparkles = 50;

// --- the verdict panel (canvas units of a 640-unit-high layout, on every screen; from the panel's
// centre, y up)
constexpr int kPopupSortingOrder = 20;  // over the HUD, under the book and the settings
constexpr Vec2 kPanelSize{640, 460};
constexpr Vec2 kPanelShow{0, 45};    // high enough for OK under it
constexpr Vec2 kPanelHide{0, -760};  // below the bottom edge
constexpr Vec2 kTitlePos{0, 112};    // under the icing, clear of its drips
constexpr Vec2 kTitleSize{560, 60};
constexpr Vec2 kComboPos{0, 28};  // low enough for the title above it
constexpr Vec2 kFrameSize{140, 140};
constexpr Vec2 kThumbSize{100, 100};
constexpr float kThumbX = 150;
constexpr Vec2 kPlusSize{80, 80};
constexpr Vec2 kMeterPos{0, -80};
constexpr Vec2 kMeterSize{440, 64};
constexpr Vec2 kBannerPos{0, -176};
constexpr Vec2 kBannerSize{600, 150};
// On the banner's cream strip: a long name in any language wraps onto a second line inside it.
constexpr Vec2 kNamePos{0, -166};
constexpr Vec2 kNameSize{456, 100};
constexpr int kNameFontSize = 30;
constexpr Vec2 kBookPos{0, -72};  // where the meter was
constexpr Vec2 kBookSize{110, 110};
constexpr Vec2 kCountPos{110, 0};  // from the book
constexpr Vec2 kCountSize{120, 44};
constexpr Vec2 kBadgeSize{260, 260};
constexpr Vec2 kBadgePos{-1200, -10};  // enters from the left, beyond the widest screen
constexpr Vec2 kOkPos{0, -305};        // under the panel and its banner
constexpr Vec2 kOkSize{104, 104};

// --- the page's effect: frost sparkling off the machine as it starts freezing
const EffectLook kFrost{.sprite = "particles/sparkle",
                        .look = {.startColor = {0.75f, 0.9f, 1.0f, 1},
                                 .endColor = {1, 1, 1, 0},
                                 .sortingOrder = kOrderSparkles,
                                 .duration = 0.1f,
                                 .bursts = {{0, 8}},
                                 .lifetime = {0.6f, 1.0f},
                                 .speed = {0.8f, 1.8f},
                                 .size = {0.25f, 0.45f},
                                 .sizeOverLifeEnd = 0.3f,
                                 .shapeRadius = 1.4f,
                                 .angularSpeedMax = 90,
                                 .randomStartRotation = true}};

Velto::TwoDee::TemplateConfig FrostEffect() {
    return PooledEffect("frost", {"Frost", [](Node& n) { AddEffect(n, kFrost); }});
}

/// Keeps a picture faded as far as another one: the ice in the turning drum follows the frost on the
/// glass, which stays still so that its shine does not spin.
class FadeWith : public Platform::Component {
  public:
    Platform::SpriteRenderer* source = nullptr;
    Platform::SpriteRenderer* target = nullptr;
    float opacity = 1;

  protected:
    void Update(float) override {
        if (!source || !target) return;
        target->SetEnabled(source->GetNode().ActiveInHierarchy());
        target->color.a = source->color.a * opacity;
    }
};

/// A lamp on each side of the face, the left one holding the right.
Platform::SpriteRenderer& Lamps(Platform::World& world, Node& body, const std::string& name,
                                const std::string& sprite, int order) {
    auto& left = MakeSprite(world, &body, {.name = name, .sprite = sprite, .pos = kLampPos, .order = order});
    MakeSprite(world, &left.GetNode(),
               {.name = "Right", .sprite = sprite, .pos = {kLampSpacing, 0}, .order = order});
    return left;
}

struct Machine {
    Tiko::Food::TikoFoodGameIceMachine& machine;
    Node& body;
};

Machine BuildMachine(Platform::World& world, Node& page) {
    Node& node = page.CreateChild(Names::kIceMachine);
    auto& machine = node.AddComponent<Tiko::Food::TikoFoodGameIceMachine>();
    Node& body = node.CreateChild(Names::kBody);
    body.SetLocalPosition({kMachineStart.x, kMachineStart.y, 0});
    machine.body = &body;
    MakeSprite(
        world, &body,
        {.name = "Shadow", .sprite = "freezing/bowl_shadow", .pos = kShadowPos, .order = kOrderShadow});
    MakeSprite(world, &body, {.name = "Picture", .sprite = "freezing/machine_body", .order = kOrderBody});

    // The drum turns with what is in it; the cream goes under it at its own scale of 1.
    Node& drum = body.CreateChild("Drum");
    drum.SetLocalPosition({kWindowPos.x, kWindowPos.y, 0});
    drum.SetLocalScale({kCreamScale, kCreamScale, 1});
    machine.parentContent = &drum;
    constexpr float kUnscaled = 1 / kCreamScale;
    MakeSprite(world, &drum, {.name = "Picture", .sprite = "freezing/drum", .order = kOrderDrum})
        .GetNode()
        .SetLocalScale({kUnscaled, kUnscaled, 1});
    auto& ice = MakeSprite(world, &drum, {.name = "Ice", .sprite = "freezing/ice", .order = kOrderIce});
    ice.GetNode().SetLocalScale({kUnscaled, kUnscaled, 1});
    ice.SetEnabled(false);

    machine.srIce = &MakeSprite(
        world, &body, {.name = "Frost", .sprite = "freezing/frost", .pos = kWindowPos, .order = kOrderFrost});
    auto& fade = ice.GetNode().AddComponent<FadeWith>();
    fade.source = machine.srIce;
    fade.target = &ice;
    fade.opacity = kIceOpacity;

    machine.srOff = &Lamps(world, body, "LampsOff", "freezing/lamp_off", kOrderControls);
    machine.srOn = &Lamps(world, body, Names::kLampsOn, "freezing/lamp_on", kOrderControls + 1);
    auto& sw = MakeSprite(world, &body,
                          {.name = Names::kSwitch,
                           .sprite = "freezing/switch_off",
                           .pos = kSwitchPos,
                           .order = kOrderControls});
    machine.srSwitch = &sw;
    machine.sprSwitchOff = sw.sprite;
    machine.sprSwitchOn = Platform::Resources::LoadSprite("freezing/switch_on");
    sw.GetNode().AddComponent<Platform::BoxCollider2D>().size = kSwitchColliderSize;
    auto& trigger = sw.GetNode().AddComponent<Platform::EventTrigger>();
    trigger.Add(Platform::PointerEventType::Click).callback +=
        [&machine](const Platform::PointerEvent&) { machine.ToggleSwitch(); };
    machine.sfxSwitchOn = "tap";
    machine.sfxSwitchOff = "tap";
    machine.sfxFreezing = "freeze";
    machine.sfxDone = "sparkle";
    machine.particleStartFreeze = "frost";
    machine.particleDone = "done";
    return {machine, body};
}

Node& Rect(Node& parent, const std::string& name, Vec2 pos, Vec2 size, bool active = true) {
    return MakeRect(parent, {.name = name, .pos = pos, .size = size, .active = active});
}
Platform::Image& Picture(Node& parent, const std::string& name, Vec2 pos, Vec2 size,
                         const std::string& sprite, bool active = true) {
    Platform::Image& img =
        MakeImage(parent, {.name = name, .pos = pos, .size = size, .active = active}, sprite);
    img.raycastTarget = false;
    return img;
}

Tiko::IceCream::ZeliGamePopInfo& BuildPopInfo(Node& canvas) {
    // Built where it shows: the banner remembers its place when the game starts.
    Platform::Image& panelImg =
        MakeImage(canvas, {.name = Names::kPopInfo, .pos = kPanelShow, .size = kPanelSize}, "ui/popup/panel");
    Node& panel = panelImg.GetNode();
    auto& pop = panel.AddComponent<Tiko::IceCream::ZeliGamePopInfo>();
    pop.showPos = kPanelShow;
    pop.hidePos = kPanelHide;
    pop.sfxStartFill = "fill";
    pop.sfxEndFill = "ding";
    pop.sfxGood = "chime";
    pop.sfxFantastic = "cheer";
    pop.sfxShowTitle = "sparkle";
    pop.sfxShowDesc = "pop";
    pop.sfxNewRecipe = "jingle";

    pop.txtTitle = &MakeText(panel, {.name = "Title", .pos = kTitlePos, .size = kTitleSize, .active = false},
                             "", {.fontSize = 44, .color = Palette::Strawberry});

    Node& comboNode = Rect(panel, "Combo", kComboPos, {2 * kThumbX + kFrameSize.x, kFrameSize.y}, false);
    auto& combo = comboNode.AddComponent<Tiko::IceCream::ZeliGamePopIngredCombo>();
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -kThumbX : kThumbX;
        const std::string n = std::to_string(i + 1);
        // The plate holds its flavour, so the flavour draws over its white middle and moves with it.
        Platform::Image& frame = Picture(comboNode, "Frame" + n, {x, 0}, kFrameSize, "ui/popup/thumb_frame");
        Platform::Image& thumb =
            Rect(frame.GetNode(), "Thumb" + n, {0, 0}, kThumbSize).AddComponent<Platform::Image>();
        thumb.raycastTarget = false;
        thumb.preserveAspect = true;
        combo.imgFrames.push_back(&frame);
        combo.imgThumbnails.push_back(&thumb);
    }
    combo.imgPlus = &Picture(comboNode, "Plus", {0, 0}, kPlusSize, "ui/popup/plus");
    pop.combo = &combo;

    Platform::Image& meterBg =
        Picture(panel, "YummyMeter", kMeterPos, kMeterSize, "ui/popup/meter_bg", false);
    auto& meter = meterBg.GetNode().AddComponent<Tiko::IceCream::ZeliGamePopYummyMeter>();
    meter.imgBar = &Picture(meterBg.GetNode(), "Fill", {0, 0}, kMeterSize, "ui/popup/meter_fill");
    meter.imgBar->type = Platform::ImageType::Filled;
    meter.imgBar->fillMethod = Platform::FillMethod::Horizontal;
    pop.yummyMeter = &meter;

    Node& recipeNode = Rect(panel, Names::kNewRecipe, {0, 0}, kPanelSize, false);
    auto& recipe = recipeNode.AddComponent<Tiko::IceCream::ZeliGamePopNewRecipe>();
    Platform::Image& banner = Picture(recipeNode, Names::kBanner, kBannerPos, kBannerSize, "ui/popup/banner");
    recipe.cgBannerNewRecipe = &banner.GetNode().AddComponent<Platform::CanvasGroup>();
    // After the banner, so it is written on it; not its child, so a known recipe keeps its name.
    recipe.txtDesc = &MakeText(recipeNode, {.name = Names::kName, .pos = kNamePos, .size = kNameSize}, "",
                               {.fontSize = kNameFontSize, .color = Palette::Chocolate});
    Platform::Image& bookImg = Picture(recipeNode, "Book", kBookPos, kBookSize, "ui/hud/btn_book", false);
    auto& book = bookImg.GetNode().AddComponent<Tiko::IceCream::ZeliGamePopRecipeBook>();
    book.cgBook = &bookImg.GetNode().AddComponent<Platform::CanvasGroup>();
    book.cgBannerNewRecipe = recipe.cgBannerNewRecipe;
    book.txtCount = &MakeText(bookImg.GetNode(), {.name = "Count", .pos = kCountPos, .size = kCountSize}, "",
                              {.fontSize = 38, .color = Palette::Chocolate});
    recipe.recipeBook = &book;
    pop.newRecipe = &recipe;

    Platform::Image& badge =
        Picture(panel, Names::kStatus, kBadgePos, kBadgeSize, "ui/popup/badge_good", false);
    auto& status = badge.GetNode().AddComponent<Tiko::IceCream::ZeliGamePopStatus>();
    status.imgStatus = &badge;
    status.sprGood = Platform::Resources::LoadSprite("ui/popup/badge_good");
    status.sprFantastic = Platform::Resources::LoadSprite("ui/popup/badge_fantastic");
    pop.status = &status;

    Platform::Image& ok = MakeImage(
        panel, {.name = Names::kBtnOk, .pos = kOkPos, .size = kOkSize, .active = false}, "ui/hud/btn_ok");
    pop.btnOk = &ok.GetNode().AddComponent<Platform::Button>();
    return pop;
}

}  // namespace

FreezingPage BuildFreezingPage(const FreezingPageParts& parts) {
    Platform::World& world = parts.world;
    Node& pageNode = parts.pages.CreateChild(Names::kPageFreezing);
    auto& page = pageNode.AddComponent<Tiko::IceCream::ZeliGamePageFreezing>();
    page.id = "freezing";
    page.mixedCream = &parts.mixedCream;
    const Machine machine = BuildMachine(world, pageNode);
    page.iceMachine = &machine.machine;

    Node& canvas = world.CreateRoot("PopInfoCanvas");
    auto& c = canvas.AddComponent<Platform::Canvas>();
    // In front of the game camera, so the panel's moves in world units read as on the game's own scale.
    c.renderMode = Platform::CanvasRenderMode::ScreenSpaceCamera;
    c.worldCamera = &parts.camera;
    c.sortingOrder = kPopupSortingOrder;
    // Follows the height: the panel fits the short side of every screen.
    canvas.AddComponent<Platform::CanvasScaler>().matchWidthOrHeight = 1;
    page.popInfo = &BuildPopInfo(canvas);
    parts.controller.rootObjects.push_back(canvas.Ref());

    parts.particles.templates.push_back(FrostEffect());
    return {page, machine.machine, machine.body};
}

}  // namespace Scenes
