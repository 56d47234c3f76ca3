#include "scenes/FreezingPage.h"

#include <string>
#include <utility>
#include <vector>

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
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/Graphic.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "scenes/SceneKit.h"

namespace Scenes {

namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vec2;
using Platform::Vec3;

// --- world places (world units; the counter top runs at y = -1.9)
constexpr Vec2 kMachineStart{24, 0};  // waiting off the right edge of the widest phone
constexpr float kMachineShowX = 0;    // where the machine slides to
constexpr Vec2 kBodyPos{0, 0.6f};
constexpr Vec2 kShadowPos{0, -2.2f};
constexpr Vec2 kDrumPos{0, 0.9f};  // from the body: the drum's window
constexpr Vec2 kLampPos{-2.2f, 3.6f};
constexpr Vec2 kSwitchPos{2.4f, -1.6f};
constexpr Vec2 kSwitchColliderSize{2.2f, 2.2f};

// --- sorting orders: the machine's shadow and body, the drum, the cream in it (its own 16..18),
// the frost over it, the lamp and switch
constexpr int kOrderShadow = 5;
constexpr int kOrderBody = 10;
constexpr int kOrderDrum = 12;
constexpr int kOrderFrost = 22;
constexpr int kOrderControls = 24;
constexpr int kOrderSparkles = 50;

// --- the verdict panel (canvas units of a 640-unit-high layout, on every screen)
constexpr int kPopupSortingOrder = 20;  // over the HUD, under the book and the settings
constexpr Vec2 kPanelSize{720, 560};
constexpr Vec2 kPanelShow{0, 0};
constexpr Vec2 kPanelHide{0, -760};  // below the bottom edge
constexpr Vec2 kTitlePos{0, 212};
constexpr Vec2 kTitleSize{640, 72};
constexpr Vec2 kComboPos{0, 92};
constexpr Vec2 kThumbSize{150, 150};
constexpr float kThumbX = 135;
constexpr Vec2 kPlusSize{72, 72};
constexpr Vec2 kMeterPos{0, -50};
constexpr Vec2 kMeterSize{540, 72};
constexpr Vec2 kMeterFillSize{512, 48};
constexpr Vec2 kNamePos{0, -40};
constexpr Vec2 kNameSize{640, 64};
constexpr Vec2 kBannerPos{-60, -120};
constexpr Vec2 kBannerSize{300, 90};
constexpr Vec2 kBookPos{230, -120};
constexpr Vec2 kBookSize{96, 96};
constexpr Vec2 kCountPos{0, -64};
constexpr Vec2 kCountSize{140, 40};
constexpr Vec2 kBadgeSize{420, 420};
constexpr float kBadgeStartX = -1200;  // enters from the left, beyond the widest screen
constexpr Vec2 kOkPos{0, -218};
constexpr Vec2 kOkSize{120, 120};

constexpr Color kFrostBlue{0.75f, 0.9f, 1.0f, 1};

Platform::SpriteRenderer& Sprite(Platform::World& world, Node& parent, const std::string& name,
                                 const std::string& sprite, Vec2 pos, int order, bool active = true) {
    return MakeSprite(
        world, &parent,
        {.name = name, .sprite = sprite, .pos = {pos.x, pos.y, 0}, .order = order, .active = active});
}

Velto::TwoDee::TemplateConfig FrostEffect() {
    return {.particleTemplate = {"Frost",
                                 [](Node& n) {
                                     auto& ps = n.AddComponent<Platform::ParticleSystem>();
                                     ps.sprite = Platform::Resources::LoadSprite("particles/sparkle");
                                     ps.startColor = kFrostBlue;
                                     ps.endColor = {1, 1, 1, 0};
                                     ps.sortingOrder = kOrderSparkles;
                                     ps.duration = 0.1f;
                                     ps.bursts = {{0, 8}};
                                     ps.startLifetimeMin = 0.6f, ps.startLifetimeMax = 1.0f;
                                     ps.startSpeedMin = 0.8f, ps.startSpeedMax = 1.8f;
                                     ps.shapeRadius = 1.4f;
                                     ps.startSizeMin = 0.25f, ps.startSizeMax = 0.45f;
                                     ps.sizeOverLifeEnd = 0.3f;
                                     ps.angularSpeedMax = 90;
                                     ps.randomStartRotation = true;
                                 }},
            .id = "frost",
            .initCount = 2,
            .cloneWhenEmpty = true};
}

Tiko::Food::TikoFoodGameIceMachine& BuildMachine(Platform::World& world, Node& page) {
    Node& node = page.CreateChild("IceMachine");
    auto& machine = node.AddComponent<Tiko::Food::TikoFoodGameIceMachine>();
    Node& body = node.CreateChild("Body");
    body.SetLocalPosition({kMachineStart.x, kMachineStart.y, 0});
    machine.body = &body;
    Sprite(world, body, "Shadow", "freezing/bowl_shadow", kShadowPos, kOrderShadow);
    Sprite(world, body, "Picture", "freezing/machine_body", kBodyPos, kOrderBody);
    Node& drum = Sprite(world, body, "Drum", "freezing/drum", kBodyPos + kDrumPos, kOrderDrum).GetNode();
    machine.parentContent = &drum;
    machine.srIce = &Sprite(world, body, "Frost", "freezing/frost", kBodyPos + kDrumPos, kOrderFrost);
    machine.srOff = &Sprite(world, body, "LampOff", "freezing/lamp_off", kBodyPos + kLampPos, kOrderControls);
    machine.srOn = &Sprite(world, body, "LampOn", "freezing/lamp_on", kBodyPos + kLampPos, kOrderControls);
    auto& sw = Sprite(world, body, "Switch", "freezing/switch_off", kBodyPos + kSwitchPos, kOrderControls);
    machine.srSwitch = &sw;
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
    (void)kMachineShowX;
    return machine;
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
        MakeImage(canvas, {.name = "PopInfo", .pos = kPanelShow, .size = kPanelSize}, "ui/popup/panel");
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
                             "", {.fontSize = 54, .color = Palette::Strawberry});

    Node& comboNode = Rect(panel, "Combo", kComboPos, {2 * kThumbX + kThumbSize.x, kThumbSize.y}, false);
    auto& combo = comboNode.AddComponent<Tiko::IceCream::ZeliGamePopIngredCombo>();
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -kThumbX : kThumbX;
        Platform::Image& thumb = Rect(comboNode, "Thumb" + std::to_string(i + 1), {x, 0}, kThumbSize)
                                     .AddComponent<Platform::Image>();
        thumb.raycastTarget = false;
        // The ring is the flavour's child, so it comes and goes and moves with it.
        Picture(thumb.GetNode(), "Frame", {0, 0}, kThumbSize, "ui/popup/thumb_frame");
        combo.imgThumbnails.push_back(&thumb);
    }
    combo.imgPlus = &Picture(comboNode, "Plus", {0, 0}, kPlusSize, "ui/popup/plus");
    pop.combo = &combo;

    Platform::Image& meterBg =
        Picture(panel, "YummyMeter", kMeterPos, kMeterSize, "ui/popup/meter_bg", false);
    auto& meter = meterBg.GetNode().AddComponent<Tiko::IceCream::ZeliGamePopYummyMeter>();
    meter.imgBar = &Picture(meterBg.GetNode(), "Fill", {0, 0}, kMeterFillSize, "ui/popup/meter_fill");
    meter.imgBar->type = Platform::ImageType::Filled;
    meter.imgBar->fillMethod = Platform::FillMethod::Horizontal;
    pop.yummyMeter = &meter;

    Node& recipeNode = Rect(panel, "NewRecipe", {0, 0}, kPanelSize, false);
    auto& recipe = recipeNode.AddComponent<Tiko::IceCream::ZeliGamePopNewRecipe>();
    recipe.txtDesc = &MakeText(recipeNode, {.name = "Name", .pos = kNamePos, .size = kNameSize}, "",
                               {.fontSize = 50, .color = Palette::Chocolate});
    Platform::Image& banner = Picture(recipeNode, "Banner", kBannerPos, kBannerSize, "ui/popup/banner");
    recipe.cgBannerNewRecipe = &banner.GetNode().AddComponent<Platform::CanvasGroup>();
    Platform::Image& bookImg = Picture(recipeNode, "Book", kBookPos, kBookSize, "ui/hud/btn_book", false);
    auto& book = bookImg.GetNode().AddComponent<Tiko::IceCream::ZeliGamePopRecipeBook>();
    book.cgBook = &bookImg.GetNode().AddComponent<Platform::CanvasGroup>();
    book.cgBannerNewRecipe = recipe.cgBannerNewRecipe;
    book.txtCount = &MakeText(bookImg.GetNode(), {.name = "Count", .pos = kCountPos, .size = kCountSize}, "",
                              {.fontSize = 34, .color = Palette::Chocolate});
    recipe.recipeBook = &book;
    pop.newRecipe = &recipe;

    Platform::Image& badge =
        Picture(panel, "Status", {kBadgeStartX, 0}, kBadgeSize, "ui/popup/badge_good", false);
    auto& status = badge.GetNode().AddComponent<Tiko::IceCream::ZeliGamePopStatus>();
    status.imgStatus = &badge;
    status.sprGood = Platform::Resources::LoadSprite("ui/popup/badge_good");
    status.sprFantastic = Platform::Resources::LoadSprite("ui/popup/badge_fantastic");
    pop.status = &status;

    Platform::Image& ok =
        MakeImage(panel, {.name = "BtnOk", .pos = kOkPos, .size = kOkSize, .active = false}, "ui/hud/btn_ok");
    pop.btnOk = &ok.GetNode().AddComponent<Platform::Button>();
    return pop;
}

}  // namespace

Tiko::IceCream::ZeliGamePageFreezing& BuildFreezingPage(const FreezingPageParts& parts) {
    Platform::World& world = parts.world;
    Node& pageNode = parts.pages.CreateChild("PageFreezing");
    auto& page = pageNode.AddComponent<Tiko::IceCream::ZeliGamePageFreezing>();
    page.id = "freezing";
    page.mixedCream = parts.mixedCream;
    page.iceMachine = &BuildMachine(world, pageNode);
    if (Node* decorate = parts.pages.Find("PageDecorate")) pageNode.SetSiblingIndex(decorate->SiblingIndex());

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
    return page;
}

}  // namespace Scenes
