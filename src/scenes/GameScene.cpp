#include "scenes/GameScene.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "core/NodeNames.h"
#include "core/SceneStarter.h"
#include "food/TikoFoodGameBowl.h"
#include "food/TikoFoodGameButton.h"
#include "food/TikoFoodGameIceMachine.h"
#include "food/TikoFoodGamePageBase.h"
#include "icecream/ZeliCameraFitter.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameHints.h"
#include "icecream/ZeliGamePageDecorate.h"
#include "icecream/ZeliGamePageFreezing.h"
#include "icecream/ZeliGamePageMixing.h"
#include "icecream/ZeliGameTalkingPanda.h"
#include "icecream/ZeliIdleHop.h"
#include "icecream/ZeliMoreGames.h"
#include "icecream/ZeliPanda.h"
#include "icecream/ZeliPandaLines.h"
#include "input/VParticlePool.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/DecoratePage.h"
#include "scenes/FreezingPage.h"
#include "scenes/MixingPage.h"
#include "scenes/MoreGamesTemplate.h"
#include "scenes/PandaKit.h"
#include "scenes/SceneKit.h"
#include "ui/TikoHintDirector.h"
#include "ui/TikoHudTutorFinger.h"
#include "ui/TikoTextInfo.h"

namespace Names = Velto::NodeNames;

namespace Scenes {

namespace {

using Platform::Vec2;

// --- world places (world units; the camera shows about 32 x 15 on a phone, 20 x 15 on a tablet)
constexpr int kOrderBackground = -100;
constexpr int kOrderMark = 60;
constexpr int kOrderCover = 1000;  // over every food object of every page

// --- HUD places (canvas units of the 1136 x 640 reference layout)
constexpr float kPromoScale = 0.7f;
constexpr int kHudSortingOrder = 10;  // over the world, under the book and the settings
constexpr Vec2 kButtonSize{120, 120};
constexpr Vec2 kHomeShow{86, -86};  // from the top-left corner
constexpr Vec2 kBookShow{226, -86};
constexpr Vec2 kButtonHideLift{0, 260};  // buttons leave through the top edge
constexpr Vec2 kBadgePos{42, 42};        // on the book button's top-right corner
constexpr Vec2 kBadgeSize{64, 64};
// The flavour's name shows over the plain wall between the backdrop's window and shelves. Phones see
// the most of the world across the canvas (32 units in 1136), so this width keeps it clear of both on
// every screen, and at this size the longest name in any language still fits on one line.
constexpr Vec2 kCaptionPos{0, -150};  // under the top edge, centred
constexpr Vec2 kCaptionSize{440, 90};
constexpr int kCaptionFontSize = 52;
constexpr float kCaptionRise = -60;
// The panda peeks up in the bottom-left corner with its bubble above its paw, clear of the cone in
// the middle of the counter on every screen.
constexpr Vec2 kPandaSize{500, 450};
constexpr float kPandaHiddenY = -470;  // below the bottom edge; shown at 0
constexpr Vec2 kPandaPicturePos{128, 138};
constexpr Vec2 kPandaPictureSize{246, 279};  // the red panda's own proportions
constexpr float kPandaShift = 5;             // how far it leans to each side while it talks
constexpr Vec2 kBubblePos{282, 338};         // the tail, at the bubble's bottom left, points at the paw
// The HUD keeps the screen's width in layout units, so a wide phone's HUD is short: there the panda and
// its bubble shrink to fit, and the bubble stays clear of the book button and the flavour's name.
constexpr float kPandaLaidOutForHeight = 660;
// The hand shows over the HUD and the verdict panel (its buttons are hinted too), under the book and
// the settings. Its canvas follows the screen's height, as the world does, so the hand keeps its size
// beside what it points at on every screen.
constexpr int kHintSortingOrder = 30;
constexpr Vec2 kHandSize{96, 132};
constexpr Vec2 kFingerTip{0.36f, 0.94f};  // where the fingertip is on the picture

Tiko::Food::TikoFoodGameButton& MakeButton(Platform::Node& hud, const std::string& name,
                                           const std::string& sprite, Vec2 showPos) {
    Platform::Image& image =
        MakeImage(hud, {.name = name, .pos = showPos, .size = kButtonSize, .anchor = {0, 1}}, sprite);
    Platform::Node& node = image.GetNode();
    auto& btn = node.AddComponent<Tiko::Food::TikoFoodGameButton>();
    btn.btn = &node.AddComponent<Platform::Button>();
    btn.showPos = showPos;
    btn.hidePos = showPos + kButtonHideLift;
    return btn;
}

}  // namespace

void BuildGame(Platform::World& world) {
    Platform::Camera& cam = AddSceneBasics(world);
    cam.GetNode().AddComponent<Tiko::IceCream::ZeliCameraFitter>();

    MakeBackdrop(world, cam, {.name = "Background", .sprite = "game/background", .order = kOrderBackground});
    auto& cover = MakeBackdrop(
        world, cam,
        {.name = Names::kTransition, .sprite = "game/cover", .order = kOrderCover, .active = false});

    auto& mark = MakeSprite(
        world, nullptr, {.name = "UsedMark", .sprite = "game/x_mark", .order = kOrderMark, .active = false});

    // The pages sit side by side in the tree; each hides itself when the controller initialises it.
    Platform::Node& pages = world.CreateRoot(Names::kPages);

    Platform::Node& hud = world.CreateRoot(Names::kHud);
    hud.AddComponent<Platform::Canvas>().sortingOrder = kHudSortingOrder;
    hud.AddComponent<Platform::CanvasScaler>();
    auto& home = MakeButton(hud, Names::kBtnHome, "ui/hud/btn_home", kHomeShow);
    auto& book = MakeButton(hud, Names::kBtnRecipeBook, "ui/hud/btn_book", kBookShow);
    Platform::Image& badge =
        MakeImage(book.GetNode(), {.name = "Badge", .pos = kBadgePos, .size = kBadgeSize}, "ui/hud/badge");
    badge.raycastTarget = false;
    Platform::Text& badgeCount = MakeText(badge.GetNode(), {.name = "Count", .size = kBadgeSize}, "",
                                          {.fontSize = 34, .color = Palette::Cream});
    badge.GetNode().SetActive(false);

    Platform::Text& caption = MakeText(
        hud, {.name = "FlavourCaption", .pos = kCaptionPos, .size = kCaptionSize, .anchor = {0.5f, 1}}, "",
        {.fontSize = kCaptionFontSize, .color = Palette::Chocolate});
    auto& info = caption.GetNode().AddComponent<Tiko::TikoTextInfo>();
    info.txt = &caption;
    info.colStart = Palette::Chocolate;
    info.colEnd = {Palette::Chocolate.r, Palette::Chocolate.g, Palette::Chocolate.b, 0};
    info.offsetY = kCaptionRise;
    caption.color.a = 0;

    Platform::Node& pandaNode = MakeRect(hud, {.name = "TalkingPanda",
                                               .pos = {24, kPandaHiddenY},
                                               .size = kPandaSize,
                                               .anchor = {0, 0},
                                               .pivot = {0, 0}});
    {
        const float hudWidth = Platform::CanvasScaler{}.referenceResolution.x;
        const float hudHeight = hudWidth * static_cast<float>(Platform::Screen::Height()) /
                                static_cast<float>(std::max(1, Platform::Screen::Width()));
        const float fit = std::min(1.0f, hudHeight / kPandaLaidOutForHeight);
        pandaNode.SetLocalScale({fit, fit, 1});
    }
    // The menu's red panda, from the same pictures, with its blink and talking mouth laid over it.
    Platform::Image& pandaImage = MakeImage(
        pandaNode, {.name = "Panda", .pos = kPandaPicturePos, .size = kPandaPictureSize, .anchor = {0, 0}},
        Tiko::IceCream::ZeliPanda::SpriteOf(Tiko::IceCream::ZeliPandaPose::Point));
    pandaImage.raycastTarget = false;
    auto& panda = pandaImage.GetNode().AddComponent<Tiko::IceCream::ZeliPanda>();
    panda.image = &pandaImage;
    panda.restPose = Tiko::IceCream::ZeliPandaPose::Point;
    panda.shift = kPandaShift;
    for (auto [name, sprite, part] : {std::tuple{"Eyelids", "panda/blink", &panda.eyelids},
                                      std::tuple{"Mouth", "panda/mouth_open", &panda.mouth}}) {
        Platform::Image& overlay =
            MakeImage(pandaImage.GetNode(), {.name = name, .size = kPandaPictureSize}, sprite);
        overlay.raycastTarget = false;
        *part = &overlay.GetNode();
    }
    auto& talking = AddTalkingPanda(pandaNode, kBubblePos, panda);

    Platform::Node& pool = world.CreateRoot("ParticlePool");
    auto& particles = pool.AddComponent<Velto::TwoDee::VParticlePool>();

    Platform::Node& controllerNode = world.CreateRoot("GameController");
    auto& gc = controllerNode.AddComponent<Tiko::IceCream::ZeliGameController>();
    gc.renderCamera = &cam;
    gc.rootObjects = {pages.Ref(), hud.Ref()};
    gc.srTransition = &cover;
    gc.srX = &mark;
    gc.btnHome = &home;
    gc.btnRecipeBook = &book;
    gc.txtInfo = &info;
    gc.imgNotifRecipe = &badge;
    gc.txtNotifRecipe = &badgeCount;
    gc.changePageSfxs = {"swish", "ding"};
    gc.talkingPanda = &talking;
    // Slides in when eating begins; stays hidden while the links file lists no apps.
    auto& promo = MakeMoreGamesPanel(hud);
    promo.GetNode().SetLocalScale({kPromoScale, kPromoScale, 1});
    gc.moreGames = &promo;
    Platform::Node& hints = world.CreateRoot("Hints");
    auto& hintCanvas = hints.AddComponent<Platform::Canvas>();
    hintCanvas.renderMode = Platform::CanvasRenderMode::ScreenSpaceCamera;
    hintCanvas.worldCamera = &cam;
    hintCanvas.sortingOrder = kHintSortingOrder;
    hints.AddComponent<Platform::CanvasScaler>().matchWidthOrHeight = 1;
    Platform::Image& hand =
        MakeImage(hints, {.name = "TutorFinger", .size = kHandSize, .pivot = kFingerTip}, "game/finger");
    // A picture only: a hint never takes the tap it asks for.
    hand.raycastTarget = false;
    auto& finger = hand.GetNode().AddComponent<Tiko::TikoHudTutorFinger>();
    finger.imgFinger = &hand;
    finger.Show(false);
    gc.tutorFinger = &finger;

    // The mixing page goes first under "Pages"; it needs the HUD, the effects and the controller.
    const MixingPage mixing = BuildMixingPage(
        {.world = world, .pages = pages, .hud = hud, .particles = particles, .controller = gc});
    const FreezingPage freezing = BuildFreezingPage({.world = world,
                                                     .pages = pages,
                                                     .camera = cam,
                                                     .particles = particles,
                                                     .controller = gc,
                                                     .mixedCream = mixing.cream});
    auto& decorate = BuildDecoratePage({.world = world,
                                        .pages = pages,
                                        .hud = hud,
                                        .particles = particles,
                                        .home = home,
                                        .panda = &talking});

    // Every step's hint, from one table.
    auto& director = hints.AddComponent<Tiko::TikoHintDirector>();
    director.finger = &finger;
    director.renderCamera = &cam;
    director.steps = Tiko::IceCream::ZeliGameHintSteps(
        {.gc = gc, .mixing = &mixing.page, .freezing = &freezing.page, .decorate = &decorate});
    // While the child waits, the bowl and the ice machine hop now and then.
    for (Platform::Node* node : {&mixing.bowl.GetNode(), &freezing.machineBody})
        node->AddComponent<Tiko::IceCream::ZeliIdleHop>().director = &director;

    // The panda says what to do the first time the hand shows a step to an idle child.
    director.OnIdle += [&talking](const std::string& step, int shown) {
        if (shown == 1) talking.SayForStep(step);
    };

    auto& starter = world.CreateRoot("SceneStarter").AddComponent<Velto::SceneStarter>();
    starter.m_sceneControllerObjs = {pool.Ref(), controllerNode.Ref()};
}

}  // namespace Scenes
