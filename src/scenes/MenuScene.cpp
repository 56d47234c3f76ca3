/*
 * Builds the menu's node tree in code and hands its parts to the components that run it. BuildMenu
 * first makes the camera, backdrop and particle pool, then the sprites that fly in, then the
 * canvas with its buttons, speech bubble and gallery. The helpers above it each make one kind of
 * part and return references to the new components, which live on nodes in the world. The menu
 * controller comes after the parts it points to, and the click and tap handlers after the
 * controller they call. The scene starter is set up last and gives the two entries their camera
 * when it starts the controllers.
 */
#include "scenes/MenuScene.h"

#include <string>

#include "core/NodeNames.h"
#include "core/SceneStarter.h"
#include "icecream/ZeliCameraFitter.h"
#include "icecream/ZeliGallery.h"
#include "icecream/ZeliGameTalkingPanda.h"
#include "icecream/ZeliMenuAnimPulse.h"
#include "icecream/ZeliMenuController.h"
#include "icecream/ZeliMenuObjAnimShow.h"
#include "icecream/ZeliMenuRedPanda.h"
#include "icecream/ZeliMoreGames.h"
#include "icecream/ZeliPanda.h"
#include "icecream/ZeliPandaLines.h"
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
#include "platform/ui/UIRect.h"
#include "scenes/MoreGamesTemplate.h"
#include "scenes/PandaKit.h"
#include "scenes/RateUsTemplate.h"
#include "scenes/SceneKit.h"
#include "shell/TikoHudRateUs.h"

namespace Names = Velto::NodeNames;

namespace Scenes {

namespace {

using Platform::Node;
using Platform::Vec2;

// --- world places (world units). A tablet sees x from -10 to 10, a phone up to -16 to 16, and
// everyone y from -7.5 to 7.5: what must be seen stays inside the tablet's view.
constexpr int kOrderBackground = -100;
// The orders go up in tens, which leaves room for a part just above its own picture: the panda's
// eyelids and mouth use 31, still under the sparkles at 40.
constexpr int kOrderDecoration = 10;
constexpr int kOrderEntry = 20;
constexpr int kOrderPanda = 30;
constexpr int kOrderSparkles = 40;

// The two ways to play, side by side, big enough for a small thumb.
constexpr Vec2 kMakePos{-4.4f, 0.2f};
constexpr Vec2 kDecoratePos{4.4f, 0.2f};
// One size serves both entries. Around x = -4.4 and 4.4 the boxes reach from -7.4 to -1.4 and from
// 1.4 to 7.4, so they stay inside the tablet's view and leave a gap of 2.8 in the middle. A width
// of 8.8 or more would make them meet.
constexpr Vec2 kEntryTouchSize{6.0f, 6.0f};
// The shop's sign hangs above them; the panda peeks up from the bottom edge between them.
constexpr Vec2 kSignPos{0, 5.3f};
constexpr Vec2 kPandaPos{0, -5.45f};
// Its speech bubble rises beside its head, under the decorate entry (canvas units from the bottom
// edge's middle; the menu puts it beside the panda), a little smaller than the kitchen's.
constexpr Vec2 kPandaBubbleSize{390, 220};
// The bubble hangs from its bottom-left corner and is 220 * 0.72 = 158.4 units tall on the canvas,
// so at -240 its top is at -81.6, out of sight below the bottom edge. A taller or larger bubble
// needs a lower value here.
constexpr float kPandaBubbleHiddenY = -240;
constexpr float kPandaBubbleScale = 0.72f;

// --- HUD places (canvas units of the 1136 x 640 reference layout; the settings cog owns the top right)
constexpr int kHudSortingOrder = 10;
constexpr Vec2 kBookPos{86, -86};  // from the top-left corner
constexpr Vec2 kBookSize{130, 130};
constexpr Vec2 kBadgePos{46, 46};  // on the book button's top-right corner
constexpr Vec2 kBadgeSize{64, 64};
// The book is centred on x = 86 and is 130 wide, so it ends at 151. The counter starts 11 units
// after that, and a wider book would have to push it along.
constexpr Vec2 kCounterPos{162, -86};  // right of the book button, its left edge
constexpr Vec2 kCounterSize{150, 60};
constexpr Vec2 kRateUsPos{86, -236};  // under the book button
// The gallery's picture frame waits in the bottom-right corner; the gallery opens over the whole menu.
constexpr Vec2 kGalleryButtonPos{-86, 86};  // from the bottom-right corner
constexpr Vec2 kGalleryButtonSize{130, 130};
constexpr Vec2 kGalleryPanelSize{1000, 520};
constexpr Vec2 kGalleryPanelPos{0, -10};
constexpr int kGalleryFrames = 4;
// Frames 200 wide leave gaps of 20 between them at this step.
constexpr float kGalleryFrameStep = 220;  // between the frames' middles
constexpr Vec2 kGalleryFrameSize{200, 242};
constexpr Vec2 kGalleryPictureSize{130, 170};  // inside the frame's window
// The outer frames are centred at 330 either way and end at 430, while an arrow covers 395 to 495.
// It overlaps the frame's border but stops where the picture ends (330 + 65 = 395), and its outer
// edge stays within the wall's half width of 500.
constexpr float kGalleryArrowX = 445;
constexpr Vec2 kGalleryArrowSize{100, 100};
// Its lower edge is at 215 - 55 = 160, above the frames' tops at -10 + 121 = 111, so it does not
// cover a picture.
constexpr Vec2 kGalleryClosePos{-440, 215};  // top left: the settings cog has the top right
constexpr Vec2 kGalleryCloseSize{110, 110};
// The large frame and picture are about 1.8 times the small ones (200 to 360, 130 to 234, 170 to
// 306), which keeps the picture fitted to the frame's window. Change the two large sizes together.
constexpr Vec2 kGalleryLargeFrameSize{360, 435};
constexpr Vec2 kGalleryLargePictureSize{234, 306};
constexpr Vec2 kGalleryDimSize{6000, 6000};  // beyond every screen's edges
constexpr Platform::Color kGalleryDim{0.3f, 0.22f, 0.2f, 0.45f};
// The promotion panel rests in the bottom-left corner, kept small enough to clear the make entry.
constexpr float kPromoScale = 0.7f;

// --- the menu's effect: sparkles where an entry lands
const EffectLook kLandingSparkles{.sprite = "particles/sparkle",
                                  .look = {.startColor = Palette::Lemon,
                                           .endColor = {1, 1, 1, 0},
                                           .sortingOrder = kOrderSparkles,
                                           .duration = 0.1f,
                                           .bursts = {{0, 10}},
                                           .lifetime = {0.5f, 0.9f},
                                           .speed = {1.5f, 3.0f},
                                           .size = {0.3f, 0.55f},
                                           .sizeOverLifeEnd = 0.3f,
                                           .shapeRadius = 2.2f,
                                           .angularSpeedMax = 120,
                                           .randomStartRotation = true}};

// One flight: where a sprite rests, where it comes from and how it gets there. The rows below name
// their fields, and C++ wants those names in the order declared here, so moving a field breaks the
// rows that use it. Fields a row leaves out take the defaults, such as a duration of 0.8 and the
// decorations' draw order.
struct FlyIn {
    std::string name;
    std::string sprite;
    Vec2 pos;
    // Viewport points run from {0, 0} at the bottom left to {1, 1} at the top right, so a flight
    // starts at the screen's edge on a tablet and on a wide phone alike. The sign uses {0.5, 1},
    // the top middle; pos, by contrast, is in world units.
    Vec2 from;  // viewport point the flight starts at
    Vec2 bend;  // control point offset
    float delay;
    float duration = 0.8f;
    int order = kOrderDecoration;
    std::string sfx;
    // Names an effect in the particle pool. The entries' "sparkle" has to match the key that
    // LandingSparkles registers.
    std::string particle;
};

// Little things around the entries; the outer ones only show on wide phones.
const FlyIn kDecorations[] = {
    {.name = "BalloonPink",
     .sprite = "menu/balloon_pink",
     .pos = {-8.9f, 2.4f},
     .from = {0, 1},
     .bend = {-1, 1.5f},
     .delay = 0.9f,
     .duration = 1.1f},
    {.name = "BalloonMint",
     .sprite = "menu/balloon_mint",
     .pos = {8.9f, 1.7f},
     .from = {1, 1},
     .bend = {1, 1.5f},
     .delay = 1.0f,
     .duration = 1.1f},
    {.name = "BalloonLemon",
     .sprite = "menu/balloon_lemon",
     .pos = {-12.2f, -0.6f},
     .from = {0, 0.5f},
     .bend = {0, 2},
     .delay = 1.2f,
     .duration = 1.1f},
    {.name = "StarLeft",
     .sprite = "menu/star",
     .pos = {-3.5f, 5.0f},
     .from = {0, 1},
     .bend = {0, 1},
     .delay = 1.1f},
    {.name = "StarRight",
     .sprite = "menu/star",
     .pos = {3.7f, 4.7f},
     .from = {1, 1},
     .bend = {0, 1},
     .delay = 1.2f},
    {.name = "StarFar",
     .sprite = "menu/star",
     .pos = {11.6f, 2.4f},
     .from = {1, 0.5f},
     .bend = {0, 1},
     .delay = 1.3f},
    {.name = "ScoopPink",
     .sprite = "menu/mini_scoop_pink",
     .pos = {-8.7f, -5.5f},
     .from = {0, 0},
     .bend = {0, 2},
     .delay = 1.3f},
    {.name = "ScoopMint",
     .sprite = "menu/mini_scoop_mint",
     .pos = {8.7f, -5.6f},
     .from = {1, 0},
     .bend = {0, 2},
     .delay = 1.4f},
    {.name = "SprinklesLeft",
     .sprite = "menu/sprinkles",
     .pos = {-11.5f, -3.6f},
     .from = {0, 1},
     .bend = {0, 1},
     .delay = 1.5f},
    {.name = "SprinklesRight",
     .sprite = "menu/sprinkles",
     .pos = {12.0f, -3.9f},
     .from = {1, 0},
     .bend = {0, 1},
     .delay = 1.5f},
};

// The two components of one flying node, for callers that go on to add to it. Both are references
// into the world, so they hold for as long as that node does.
struct FlyInParts {
    Platform::SpriteRenderer& sprite;
    Tiko::IceCream::ZeliMenuObjAnimShow& anim;
};

// Makes the sprite at its resting place, then puts the animation on the same node and copies the
// flight into it. Calls append to the root in turn, so their sequence in BuildMenu sets the
// sequence of the root's children.
FlyInParts AddFlyIn(Platform::World& world, Node& root, const FlyIn& f) {
    auto& sr = MakeSprite(
        world, &root, {.name = f.name, .sprite = f.sprite, .pos = {f.pos.x, f.pos.y, 0}, .order = f.order});
    auto& anim = sr.GetNode().AddComponent<Tiko::IceCream::ZeliMenuObjAnimShow>();
    anim.screenAnchor = f.from;
    anim.controlPoint = f.bend;
    anim.delay = f.delay;
    anim.duration = f.duration;
    anim.sfxDone = f.sfx;
    anim.particle = f.particle;
    return {sr, anim};
}

// Adds the pulse to the node that already carries the flight and links the two, so AddFlyIn has to
// come first. The sign and the two entries get one; the red panda has its own component for this
// place, and the small decorations go without.
Tiko::IceCream::ZeliMenuAnimPulse& Wobble(Tiko::IceCream::ZeliMenuObjAnimShow& anim) {
    auto& pulse = anim.GetNode().AddComponent<Tiko::IceCream::ZeliMenuAnimPulse>();
    pulse.animShow = &anim;
    return pulse;
}

// Gives the node a touch box of fixed size, whatever the size of its picture. The returned
// component still needs handlers and a camera: BuildMenu adds the handlers, and the starter's
// callback passes the camera.
Velto::TwoDee::VTappableCollider& MakeTappable(Node& node) {
    node.AddComponent<Platform::BoxCollider2D>().size = kEntryTouchSize;
    return node.AddComponent<Velto::TwoDee::VTappableCollider>();
}

// Pairs the pool key "sparkle" with a function that fills in a node. The function captures nothing
// and reads a constant that lasts as long as the program, so it can run long after this call
// returns.
Velto::TwoDee::TemplateConfig LandingSparkles() {
    return PooledEffect("sparkle", {"Sparkles", [](Node& n) { AddEffect(n, kLandingSparkles); }});
}

/// An image whose picture comes later (one of the child's).
Platform::Image& EmptyImage(Node& parent, const RectOptions& o) {
    return MakeRect(parent, o).AddComponent<Platform::Image>();
}

// The button goes on the image's own node, so the picture is also what receives the touch. An
// image used this way must keep its raycastTarget on.
Platform::Button& AddButton(Platform::Image& image) {
    return image.GetNode().AddComponent<Platform::Button>();
}

/// The gallery over the menu: a dimmed menu behind a wall of frames, arrows, a close button, and the
/// large view of one picture.
Tiko::IceCream::ZeliGallery& BuildGallery(Node& hud) {
    // With no size of its own, the root puts its children's anchors all at one point, so the
    // gallery's positions are plain offsets from there.
    Node& root = MakeRect(hud, {.name = Names::kGallery, .size = {0, 0}});
    auto& gallery = root.AddComponent<Tiko::IceCream::ZeliGallery>();
    // The panel starts hidden, but the gallery component sits on the root above it and stays
    // active, so Open can be called while nothing shows.
    Node& panel = MakeRect(root, {.name = Names::kPanel, .size = {0, 0}, .active = false});
    gallery.panel = &panel;
    // Takes every touch that misses the gallery, so the menu behind stays still.
    Platform::Image& dim = MakeImage(panel, {.name = "Dim", .size = kGalleryDimSize}, "ui/gallery/flash");
    dim.color = kGalleryDim;
    MakeImage(panel, {.name = "Wall", .pos = kGalleryPanelPos, .size = kGalleryPanelSize},
              "ui/gallery/panel");
    for (int i = 0; i < kGalleryFrames; ++i) {
        // Centres the row on 0: four frames give (0 - 1.5) * 220 = -330, then -110, 110 and 330.
        // Dividing by 2.0f matters, as whole-number division would turn 1.5 into 1 and shift the
        // row to the left.
        const float x = (static_cast<float>(i) - (kGalleryFrames - 1) / 2.0f) * kGalleryFrameStep;
        Node& frame = MakeRect(panel, {.name = Names::Numbered(Names::kFrame, i + 1),
                                       .pos = {x, kGalleryPanelPos.y},
                                       .size = kGalleryFrameSize});
        Platform::Image& picture = EmptyImage(frame, {.name = Names::kPicture, .size = kGalleryPictureSize});
        AddButton(picture);
        // The list runs from left to right, so an index in it is also the frame's place on the
        // wall.
        gallery.pictures.push_back(&picture);
        // Made after the picture, the border is drawn over its edges. It also lies over the
        // picture's button, so it must let touches through or the pictures could not be tapped.
        MakeImage(frame, {.name = "Border", .size = kGalleryFrameSize}, "ui/gallery/frame").raycastTarget =
            false;
    }
    Platform::Image& empty = MakeImage(
        panel, {.name = "Empty", .pos = kGalleryPanelPos, .size = kGalleryFrameSize}, "ui/gallery/empty");
    // This picture reaches 100 units either side of the middle, while the two inner pictures start
    // 45 units out. Left as a touch target, it would take taps meant for them.
    empty.raycastTarget = false;
    gallery.empty = &empty.GetNode();
    gallery.btnPrev = &AddButton(MakeImage(
        panel, {.name = "BtnPrev", .pos = {-kGalleryArrowX, kGalleryPanelPos.y}, .size = kGalleryArrowSize},
        "ui/hud/btn_prev_page"));
    gallery.btnNext = &AddButton(MakeImage(
        panel, {.name = "BtnNext", .pos = {kGalleryArrowX, kGalleryPanelPos.y}, .size = kGalleryArrowSize},
        "ui/hud/btn_next_page"));

    // Siblings made later are drawn on top, so the large view covers the frames and both arrows,
    // and its own dim catches touches that would otherwise reach them.
    Node& large = MakeRect(panel, {.name = Names::kLarge, .size = {0, 0}, .active = false});
    MakeImage(large, {.name = "Dim", .size = kGalleryDimSize}, "ui/gallery/flash").color = kGalleryDim;
    Platform::Image& big = EmptyImage(large, {.name = "Picture", .size = kGalleryLargePictureSize});
    AddButton(big);
    MakeImage(large, {.name = "Border", .size = kGalleryLargeFrameSize}, "ui/gallery/frame").raycastTarget =
        false;
    gallery.largeView = &large;
    gallery.imgLarge = &big;
    // Made after the large view so that it stays on top of it and can be pressed while one picture
    // is open.
    gallery.btnClose = &AddButton(
        MakeImage(panel, {.name = Names::kBtnClose, .pos = kGalleryClosePos, .size = kGalleryCloseSize},
                  "ui/hud/btn_close"));
    return gallery;
}

}  // namespace

// Handlers and fields set here hold references and pointers to components, not copies. Removing or
// rebuilding one of those nodes later means renewing what points to it.
void BuildMenu(Platform::World& world) {
    Platform::Camera& cam = AddSceneBasics(world);
    cam.GetNode().AddComponent<Tiko::IceCream::ZeliCameraFitter>();

    MakeBackdrop(world, cam, {.name = "Background", .sprite = "menu/background", .order = kOrderBackground});

    Node& pool = world.CreateRoot("ParticlePool");
    // The pool gets its template before the entries that name "sparkle" are made.
    pool.AddComponent<Velto::TwoDee::VParticlePool>().templates.push_back(LandingSparkles());

    // Everything that flies in lives under one root, in the order it is found.
    Node& objects = world.CreateRoot(Names::kMenuObjects);
    // The delays set the pace of the arrival: sign 0.2, make 0.35, decorate 0.5, panda 0.8, and
    // the small decorations from 0.9 on. The sign flies for 0.7, so it lands at about 0.9, as the
    // first balloon sets off.
    const FlyInParts sign = AddFlyIn(world, objects,
                                     {.name = "Sign",
                                      .sprite = "menu/sign",
                                      .pos = kSignPos,
                                      .from = {0.5f, 1},
                                      .bend = {0, 0},
                                      .delay = 0.2f,
                                      .duration = 0.7f,
                                      .sfx = "swish"});
    Wobble(sign.anim);
    const FlyInParts make = AddFlyIn(world, objects,
                                     {.name = Names::kBtnMake,
                                      .sprite = "menu/btn_make",
                                      .pos = kMakePos,
                                      .from = {0, 0.5f},
                                      .bend = {0, 3},
                                      .delay = 0.35f,
                                      .order = kOrderEntry,
                                      .sfx = "pop",
                                      .particle = "sparkle"});
    Wobble(make.anim);
    const FlyInParts decorate = AddFlyIn(world, objects,
                                         {.name = Names::kBtnDecorate,
                                          .sprite = "menu/btn_decorate",
                                          .pos = kDecoratePos,
                                          .from = {1, 0.5f},
                                          .bend = {0, 3},
                                          .delay = 0.5f,
                                          .order = kOrderEntry,
                                          .sfx = "pop",
                                          .particle = "sparkle"});
    Wobble(decorate.anim);
    const FlyInParts redPanda =
        AddFlyIn(world, objects,
                 {.name = "RedPanda",
                  .sprite = Tiko::IceCream::ZeliPanda::SpriteOf(Tiko::IceCream::ZeliPandaPose::Wave),
                  .pos = kPandaPos,
                  .from = {0.5f, 0},
                  .bend = {0, 0},
                  .delay = 0.8f,
                  .duration = 0.7f,
                  .order = kOrderPanda,
                  .sfx = "whoop"});
    Tiko::IceCream::ZeliMenuObjAnimShow& pandaShow = redPanda.anim;
    pandaShow.GetNode().AddComponent<Tiko::IceCream::ZeliMenuRedPanda>().animShow = &pandaShow;
    // The panda component works on the same sprite that flies in. Its rest pose repeats the pose
    // the sprite was made with, so change both together or the picture and the pose will disagree.
    auto& panda = pandaShow.GetNode().AddComponent<Tiko::IceCream::ZeliPanda>();
    panda.sr = &redPanda.sprite;
    panda.restPose = Tiko::IceCream::ZeliPandaPose::Wave;
    // Eyelids and mouth are children of the panda's node, so they travel with it during the
    // flight, one order above its face.
    panda.eyelids = &MakeSprite(world, &pandaShow.GetNode(),
                                {.name = "Eyelids", .sprite = "panda/blink", .order = kOrderPanda + 1})
                         .GetNode();
    panda.mouth = &MakeSprite(world, &pandaShow.GetNode(),
                              {.name = "Mouth", .sprite = "panda/mouth_open", .order = kOrderPanda + 1})
                       .GetNode();
    for (const FlyIn& f : kDecorations) AddFlyIn(world, objects, f);

    // The touch box sits on the flying node itself, so it moves with the picture instead of
    // waiting at the landing place.
    auto& makeTap = MakeTappable(make.anim.GetNode());
    auto& decorateTap = MakeTappable(decorate.anim.GetNode());

    Node& hud = world.CreateRoot(Names::kHud);
    hud.AddComponent<Platform::Canvas>().sortingOrder = kHudSortingOrder;
    hud.AddComponent<Platform::CanvasScaler>();
    Platform::Image& book =
        MakeImage(hud, {.name = Names::kBtnRecipeBook, .pos = kBookPos, .size = kBookSize, .anchor = {0, 1}},
                  "ui/hud/btn_book");
    auto& bookBtn = book.GetNode().AddComponent<Platform::Button>();
    Platform::Image& badge =
        MakeImage(book.GetNode(), {.name = "Badge", .pos = kBadgePos, .size = kBadgeSize}, "ui/hud/badge");
    // The badge overlaps the book's corner. With its touches off, a tap there still reaches the
    // book button underneath.
    badge.raycastTarget = false;
    Platform::Text& badgeCount = MakeText(badge.GetNode(), {.name = "Count", .size = kBadgeSize}, "",
                                          {.fontSize = 34, .color = Palette::Cream});
    // Hidden while its count is still blank; the controller is given both the badge and its text
    // further down.
    badge.GetNode().SetActive(false);
    Platform::Image& pill = MakeImage(hud,
                                      {.name = "RecipeCount",
                                       .pos = kCounterPos,
                                       .size = kCounterSize,
                                       .anchor = {0, 1},
                                       .pivot = {0, 0.5f}},
                                      "ui/book/page_pill");
    pill.raycastTarget = false;
    Platform::Text& count = MakeText(pill.GetNode(), {.name = "Label", .pos = {0, 2}, .size = kCounterSize},
                                     "", {.fontSize = 40, .color = Palette::Chocolate});

    auto& rateUs = MakeRateUsButton(hud);
    rateUs.GetNode().Rect()->SetAnchoredPosition(kRateUsPos);
    auto& promo = MakeMoreGamesPanel(hud);
    // Scaling the node shrinks the panel and its contents together, so the template's own layout
    // numbers stay as they are.
    promo.GetNode().SetLocalScale({kPromoScale, kPromoScale, 1});

    Node& talkingNode = MakeRect(hud, {.name = "TalkingPanda",
                                       .pos = {0, kPandaBubbleHiddenY},
                                       .size = kPandaBubbleSize,
                                       .anchor = {0.5f, 0},
                                       .pivot = {0, 0}});
    talkingNode.SetLocalScale({kPandaBubbleScale, kPandaBubbleScale, 1});
    // Half the size is {195, 110}, in the bubble's own units; the 0.72 scale on the node is
    // applied on top, so it must not be multiplied in here.
    auto& talking = AddTalkingPanda(talkingNode, kPandaBubbleSize * 0.5f, panda);

    Platform::Image& galleryButton = MakeImage(
        hud,
        {.name = Names::kBtnGallery, .pos = kGalleryButtonPos, .size = kGalleryButtonSize, .anchor = {1, 0}},
        "ui/hud/btn_gallery");
    // Built after the other HUD parts, the gallery is drawn over them, its own opening button
    // included.
    auto& gallery = BuildGallery(hud);
    // Capturing by reference is sound although the local name ends with this function: it refers
    // to the component, which belongs to the world.
    AddButton(galleryButton).OnClick += [&gallery] { gallery.Open(); };

    Node& controllerNode = world.CreateRoot("MenuController");
    auto& menu = controllerNode.AddComponent<Tiko::IceCream::ZeliMenuController>();
    menu.renderCamera = &cam;
    menu.rootObj = objects.Ref();
    menu.txtRecipeCount = &count;
    menu.srNotifPanel = &badge;
    menu.txtNotif = &badgeCount;
    menu.btnRateUs = &rateUs;
    menu.moreGames = &promo;
    menu.talkingPanda = &talking;
    menu.pandaShow = &pandaShow;

    // The book is a canvas button and reports a click, while the two entries are colliders in the
    // world and report pointer events, hence the two kinds of handler.
    bookBtn.OnClick += [&menu] { menu.ShowRecipeBook(); };
    makeTap.OnEndInside += [&menu](const Platform::PointerEvent&) { menu.Make(); };
    decorateTap.OnEndInside += [&menu](const Platform::PointerEvent&) { menu.Decorate(); };
    // The list holds addresses because a braced list cannot hold references, and listing the
    // components themselves would copy them.
    for (auto* tap : {&makeTap, &decorateTap}) tap->AddScaleListener(0.92f, 1);

    auto& starter = world.CreateRoot("SceneStarter").AddComponent<Velto::SceneStarter>();
    // Both objects must exist by now. The pool is listed ahead of the controller, so keep that
    // order when adding another.
    starter.m_sceneControllerObjs = {pool.Ref(), controllerNode.Ref()};
    // The entries take touches once the menu is up.
    starter.OnStartSceneController += [&cam, &makeTap, &decorateTap](Velto::ISceneStarter&) {
        makeTap.InitTappable(&cam);
        decorateTap.InitTappable(&cam);
    };
}

}  // namespace Scenes
