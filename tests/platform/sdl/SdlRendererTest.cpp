/*
 * Renders small scenes into an offscreen surface and checks single pixels of the result. The
 * fixture writes plain test pictures to a temporary asset folder, builds an app around an
 * offscreen renderer and adds a camera; a test then adds nodes, calls Frame and reads colours back
 * through At. A change to a node shows in the pixels only after another Frame. Tests that loop
 * over cases destroy or reconfigure their nodes between cases, so that one case does not show
 * through in the next. The black camera background is what a probe sees where nothing was drawn.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace fs = std::filesystem;
using namespace Platform;

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Lets colours be streamed into test messages, so a failed probe shows its channels.
std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 3) {
    // Each channel is judged by itself and the limit is inclusive: for an expected 128 the default
    // tolerance accepts 125 to 131. The slack absorbs rounding in blending, such as half of 255
    // being 127 or 128.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255};

// Asks colourAt for each pixel with y counted from the top of the picture, the opposite of At. The
// function returns void because ASSERT macros need that; a failed one leaves this helper and marks
// the test as failed.
void WritePng(const fs::path& file, int w, int h, const std::function<Rgb(int x, int y)>& colourAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = colourAt(x, y);
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // RGBA32 names the order of the bytes in memory, so writing red, green, blue and alpha
            // one after another is right on either byte order.
            p[0] = static_cast<Uint8>(c.r), p[1] = static_cast<Uint8>(c.g), p[2] = static_cast<Uint8>(c.b),
            p[3] = 255;
        }
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

// A 320 x 240 offscreen frame whose camera shows one sprite pixel per screen pixel: a 64 px sprite at the
// origin covers x 128..191 and y 88..151, counted from the bottom left.
class SdlScene : public ::testing::Test {
  public:
    static constexpr int kW = 320, kH = 240;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time in separate
        // folders; the removal below clears anything left by an earlier process with the same id.
        dir = fs::temp_directory_path() / ("icecream-sdl-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Returns a picture function that ignores its coordinates; the colour is captured by value
        // because the outer call has ended by the time it is used.
        auto solid = [](Rgb c) { return [c](int, int) { return c; }; };
        WritePng(dir / "red.png", 64, 64, solid(kRed));
        WritePng(dir / "blue.png", 64, 64, solid(kBlue));
        WritePng(dir / "white.png", 64, 64, solid(kWhite));
        // Top left red, top right blue, bottom left green, bottom right white.
        WritePng(dir / "quarters.png", 64, 64, [](int x, int y) {
            if (y < 32) return x < 32 ? kRed : kBlue;
            return x < 32 ? kGreen : kWhite;
        });
        // The surface must exist before the renderer, which is created from it and then handed to
        // the app.
        offscreen = Sdl::SdlOffscreen::Create(kW, kH);
        ASSERT_NE(offscreen, nullptr);
        app = std::make_unique<App>(AppSettings{.screenWidth = kW, .screenHeight = kH, .assetDir = dir});
        auto r = offscreen->CreateRenderer();
        ASSERT_NE(r, nullptr);
        // The plain pointer is taken before ownership moves to the app, for tests that call the
        // renderer directly.
        renderer = r.get();
        app->SetRenderer(std::move(r));
        Node& cam = app->GetWorld().CreateRoot("camera");
        cam.SetLocalPosition({0, 0, -10});
        auto& c = cam.AddComponent<Camera>();
        // This is half the visible height in world units: 240 / 256 = 0.9375, so 1.875 units fill
        // 240 pixels and one unit is 128 pixels. The pixel positions in the tests rest on this
        // number.
        c.orthographicSize = kH / (2.0f * 128.0f);
        c.backgroundColor = Color::Black();
    }

    // The app goes first because it owns the renderer made from the offscreen surface. This also
    // runs after a failed SetUp, when either pointer may still be null, which reset accepts.
    void TearDown() override {
        app.reset();
        offscreen.reset();
        fs::remove_all(dir);
    }

    // Advances the app by a sixtieth of a second, which also draws the scene to the offscreen
    // surface.
    void Frame() { app->Step(1.0f / 60.0f); }

    /// The pixel at x, y counted from the bottom left, as the app sees the screen.
    Rgb At(int x, int y) const {
        // Surface rows run from the top, so y = 0 reads row 239. The pixel is copied out as one
        // 32-bit value and unpacked by the surface's own format, which spares the tests from
        // knowing its layout. Coordinates are not checked and must lie within the frame.
        SDL_Surface* s = offscreen->Surface();
        const auto* p = static_cast<const Uint8*>(s->pixels) + (kH - 1 - y) * s->pitch + x * 4;
        Uint32 v = 0;
        std::memcpy(&v, p, 4);
        Uint8 r, g, b;
        SDL_GetRGB(v, s->format, &r, &g, &b);
        return {r, g, b};
    }

    // The sprite name doubles as the node name. Without a parent the node becomes a root of the
    // world; with one, pos is relative to the parent. A sprite that fails to load is reported with
    // EXPECT, since a function that returns a reference cannot use ASSERT.
    SpriteRenderer& AddSprite(const char* sprite, Vec3 pos = {}, int order = 0, Node* parent = nullptr) {
        Node& n = parent ? parent->CreateChild(sprite) : app->GetWorld().CreateRoot(sprite);
        n.SetLocalPosition(pos);
        auto& sr = n.AddComponent<SpriteRenderer>();
        sr.sprite = Resources::LoadSprite(sprite);
        EXPECT_NE(sr.sprite, nullptr) << sprite;
        sr.sortingOrder = order;
        return sr;
    }

    // Returns the node rather than the component, because callers hang children on it and later
    // destroy it whole.
    Node& AddCanvas(int order = 0, CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay) {
        Node& n = app->GetWorld().CreateRoot("canvas");
        auto& c = n.AddComponent<Canvas>();
        c.sortingOrder = order;
        c.renderMode = mode;
        return n;
    }

    // Without a scaler, canvas units are screen pixels and the canvas centre is the screen's.
    template <class G = Image>
    G& AddGraphic(Node& parent, Vec2 size, Vec2 pos = {}) {
        // The rectangle is in place before the graphic is added. The graphic is what comes back;
        // its rectangle is reached through GetNode().Rect().
        Node& n = parent.CreateChild("graphic");
        auto& rect = n.AddComponent<UIRect>();
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(pos);
        return n.AddComponent<G>();
    }

    fs::path dir;
    // Declared before the app so that, even without TearDown, members are destroyed in the right
    // order: the app with its renderer first, then the surface.
    std::unique_ptr<Sdl::SdlOffscreen> offscreen;
    std::unique_ptr<App> app;
    // Borrowed from the app, and so not to be used once the app is reset or given another
    // renderer.
    Sdl::SdlRenderer* renderer = nullptr;
};

// One pixel to check after a frame, in At's coordinates from the bottom left.
struct Probe {
    int x, y;
    Rgb expected;
};

// Each case starts from a red sprite at the origin under an unmoved parent, and setup changes
// either of the two. The probes pair points just inside the expected shape with points just
// outside it.
TEST_F(SdlScene, SpritesLandWhereTheirTransformPutsThem) {
    // For the turn by 45 degrees, the corners lie 32 * 1.414 = 45 pixels from the centre. The
    // point 40 pixels straight above is therefore covered, while 131, 91, inside the unturned
    // square, is now background.
    struct Case {
        const char* name;
        std::function<void(SpriteRenderer&)> setup;
        std::vector<Probe> probes;
    } cases[] = {
        {"at the origin",
         [](SpriteRenderer&) {},
         {{160, 120, kRed}, {130, 90, kRed}, {120, 120, kBlack}, {196, 120, kBlack}}},
        {"moved one unit right",
         [](SpriteRenderer& s) {
             // One unit is 128 pixels, so the centre moves from x 160 to 288 and the old centre
             // becomes background.
             s.GetNode().SetLocalPosition({1, 0, 0});
         },
         {{288, 120, kRed}, {160, 120, kBlack}}},
        {"scaled twice",
         [](SpriteRenderer& s) {
             // Doubled, the sprite is 128 pixels wide and covers x 96..223 and y 56..183.
             s.GetNode().SetLocalScale({2, 2, 1});
         },
         {{100, 60, kRed}, {220, 180, kRed}, {90, 120, kBlack}}},
        {"turned 45 degrees",
         [](SpriteRenderer& s) { s.GetNode().SetLocalRotation(45); },
         {{160, 160, kRed}, {160, 80, kRed}, {131, 91, kBlack}, {188, 148, kBlack}}},
        {"under a scaled, moved parent",
         [](SpriteRenderer& s) {
             // The parent's scale must act on the child's position as well as its size: -0.5 + 2 *
             // 0.25 = 0 puts the centre back at x 160, and the doubled sprite covers x 96..223.
             // With the offset left unscaled the sprite would end at x 191 and miss the probe at
             // 220.
             Node& parent = *s.GetNode().Parent();
             parent.SetLocalScale({2, 2, 1});
             parent.SetLocalPosition({-0.5f, 0, 0});
             s.GetNode().SetLocalPosition({0.25f, 0, 0});
         },
         {{100, 120, kRed}, {220, 120, kRed}, {90, 120, kBlack}, {230, 120, kBlack}}},
        {"under an inactive parent",
         [](SpriteRenderer& s) { s.GetNode().Parent()->SetActive(false); },
         {{160, 120, kBlack}}},
        {"disabled", [](SpriteRenderer& s) { s.SetEnabled(false); }, {{160, 120, kBlack}}},
        {"fully transparent", [](SpriteRenderer& s) { s.color.a = 0; }, {{160, 120, kBlack}}},
        {"tinted half-transparent green",
         [](SpriteRenderer& s) {
             // A white picture takes on the tint unchanged, and half of 255 over black gives 128
             // in green.
             s.sprite = Resources::LoadSprite("white");
             s.color = {0, 1, 0, 0.5f};
         },
         {{160, 120, {0, 128, 0}}}},
        {"turned and zoomed far past the frame",
         [](SpriteRenderer& s) {
             // At this scale the sprite is 32000 pixels wide, about a hundred times the frame, so
             // nearly all of it lies off screen. The probes sit close to two opposite corners to
             // show that the whole frame is still filled.
             s.GetNode().SetLocalScale({500, 500, 1});
             s.GetNode().SetLocalRotation(30);
         },
         {{160, 120, kRed}, {2, 2, kRed}, {317, 237, kRed}}},
        {"zoomed far past the frame",
         [](SpriteRenderer& s) {
             // The same zoom without the turn, so that an upright picture of this size is checked
             // as well.
             s.GetNode().SetLocalScale({500, 500, 1});
         },
         {{160, 120, kRed}, {2, 2, kRed}, {317, 237, kRed}}},
        {"a picture scaled up keeps its corners",
         [](SpriteRenderer& s) {
             // The picture becomes 128 by 96 pixels, covering x 96..223 and y 72..167, and its
             // quarters still meet at the centre of the screen.
             s.sprite = Resources::LoadSprite("quarters");
             s.GetNode().SetLocalScale({2, 1.5f, 1});
         },
         {{100, 160, kRed}, {220, 160, kBlue}, {100, 80, kGreen}, {220, 80, kWhite}, {90, 120, kBlack}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node& parent = app->GetWorld().CreateRoot("parent");
        auto& sr = AddSprite("red", {}, 0, &parent);
        c.setup(sr);
        Frame();
        for (const Probe& p : c.probes)
            EXPECT_TRUE(Near(At(p.x, p.y), p.expected)) << "at " << p.x << ", " << p.y;
        // Destroying the parent takes the sprite with it, and the frame that follows runs the app
        // without them before the next case adds its own nodes.
        Node::Destroy(&parent);
        Frame();
    }
}

TEST_F(SdlScene, FlipsMirrorThePicture) {
    // Two opposite corners are enough to tell the cases apart, because each combination of flips
    // brings a different colour to the top left.
    struct Case {
        bool flipX, flipY;
        Rgb topLeft, bottomRight;
    } cases[] = {
        {false, false, kRed, kWhite},
        {true, false, kBlue, kGreen},
        {false, true, kGreen, kBlue},
        {true, true, kWhite, kRed},
    };
    // One sprite serves all cases, so this also shows that a flip can be switched on and off
    // between frames.
    auto& sr = AddSprite("quarters");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        sr.flipX = c.flipX;
        sr.flipY = c.flipY;
        Frame();
        EXPECT_TRUE(Near(At(140, 140), c.topLeft));
        EXPECT_TRUE(Near(At(180, 100), c.bottomRight));
    }
}

// Two pictures that meet, red on the left and blue on the right, at scales and offsets that put their
// shared edge between pixels. Every pixel across the seam must be one of the two, never the background.
TEST_F(SdlScene, PicturesThatMeetLeaveNoGap) {
    {
        std::ofstream meta(dir / "sprites.json");
        // The pivots put red's right edge and blue's left edge at their node's position, so two
        // sprites at the same place touch along one vertical line.
        meta << R"({"red": {"pivot": [1, 0.5]}, "blue": {"pivot": [0, 0.5]}})";
    }
    // The inner scope has closed the stream by now, so the pivots are on disk before the root is
    // set and before any sprite is loaded.
    Resources::SetRoot(dir);
    auto& cam = *Camera::Main();
    // Scans 21 rows by 7 columns around the seam. A pixel is a gap when none of its channels
    // exceeds 10, that is, when it still looks like the background.
    auto seamIsCovered = [&](int seamX) {
        for (int y = 110; y <= 130; ++y)
            for (int x = seamX - 3; x <= seamX + 3; ++x)
                if (Near(At(x, y), kBlack, 10))
                    return ::testing::AssertionFailure() << "gap at " << x << ", " << y;
        return ::testing::AssertionSuccess();
    };
    // Offsets are in screen pixels and stay below one, from exactly on the pixel grid through
    // barely off it to just short of the next pixel.
    const float offsets[] = {0, 0.0013f, 0.1f, 0.37f, 0.5f, 0.61f, 0.999f};
    // A tablet's 102.4 pixels per unit and two odder ones.
    for (const float pixelsPerUnit : {102.4f, 77.7f, 133.3f}) {
        // The same formula as in SetUp: 240 / 204.8 gives a half height of about 1.17 units at
        // 102.4 pixels per unit.
        cam.orthographicSize = kH / (2.0f * pixelsPerUnit);
        for (const bool mirrored : {false, true}) {
            Node& pair = app->GetWorld().CreateRoot("pair");
            auto& left = AddSprite("red", {}, 0, &pair);
            AddSprite("blue", {}, 0, &pair);
            // Mirrored art is drawn as triangles rather than copied.
            left.flipY = mirrored;
            for (const float offset : offsets) {
                SCOPED_TRACE(::testing::Message() << pixelsPerUnit << " px per unit, offset " << offset
                                                  << (mirrored ? ", mirrored" : ""));
                // Dividing by the scale turns the pixel offset into world units. Moving the shared
                // parent shifts both edges together.
                pair.SetLocalPosition({offset / pixelsPerUnit, 0, 0});
                Frame();
                // The cast drops the fraction, so the scan is centred on column 160 for every
                // offset here, and its three columns to either side take in the actual edge.
                EXPECT_TRUE(seamIsCovered(kW / 2 + static_cast<int>(offset)));
            }
            Node::Destroy(&pair);
            Frame();
        }
    }
    // The same on a canvas, under a parent that scales by an odd factor.
    for (const float scale : {1.37f, 0.83f, 2.11f}) {
        Node& canvas = AddCanvas();
        Node& group = canvas.CreateChild("group");
        group.AddComponent<UIRect>();
        // With these scales the 40.3 unit width never becomes a whole number of pixels; at 1.37 it
        // is about 55.2. Even at 0.83 the height is 24.9 pixels, enough to cover the scanned rows
        // 110 to 130.
        group.SetLocalScale({scale, scale, 1});
        auto& left = AddGraphic(group, {40.3f, 30});
        auto& right = AddGraphic(group, {40.3f, 30});
        // As with the sprites, the pivots make an anchored position mean red's right edge and
        // blue's left edge, so equal positions make the two touch.
        left.GetNode().Rect()->pivot = {1, 0.5f};
        right.GetNode().Rect()->pivot = {0, 0.5f};
        left.sprite = Resources::LoadSprite("red");
        right.sprite = Resources::LoadSprite("blue");
        for (const float offset : offsets) {
            SCOPED_TRACE(::testing::Message() << "canvas scaled " << scale << ", offset " << offset);
            left.GetNode().Rect()->SetAnchoredPosition({offset, 0});
            right.GetNode().Rect()->SetAnchoredPosition({offset, 0});
            Frame();
            // The offset is set in the group's units, so on screen it grows with the scale: 0.999
            // * 2.11 is about 2.1 and moves the scan to column 162.
            EXPECT_TRUE(seamIsCovered(kW / 2 + static_cast<int>(offset * scale)));
        }
        Node::Destroy(&canvas);
        Frame();
    }
}

// Red and blue lie exactly on top of each other, so the one pixel at the centre tells which was
// drawn last.
TEST_F(SdlScene, SortingOrderThenTreeOrderDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        // The scene is passed in so that a case can add nodes and groups in the order it needs,
        // since creation order is part of what is tested.
        std::function<void(SdlScene&)> build;
        Rgb top;
    } cases[] = {
        {"higher order wins over tree order",
         [](SdlScene& s) {
             s.AddSprite("red", {}, 1);
             s.AddSprite("blue", {}, 0);
         },
         kRed},
        {"equal order: the later one",
         [](SdlScene& s) {
             s.AddSprite("red", {}, 3);
             s.AddSprite("blue", {}, 3);
         },
         kBlue},
        {"a sorting group lifts a low order",
         [](SdlScene& s) {
             s.AddSprite("red", {}, 1);
             Node& g = s.app->GetWorld().CreateRoot("group");
             // Outside the group its order 5 counts, not the sprite's own -10, so blue beats red's
             // 1.
             g.AddComponent<SortingGroup>().sortingOrder = 5;
             s.AddSprite("blue", {}, -10, &g);
         },
         kBlue},
        {"a sorting group caps a high order",
         [](SdlScene& s) {
             Node& g = s.app->GetWorld().CreateRoot("group");
             // The other direction: red's 100 has no effect outside its group, whose 0 loses to
             // blue's 1.
             g.AddComponent<SortingGroup>().sortingOrder = 0;
             s.AddSprite("red", {}, 100, &g);
             s.AddSprite("blue", {}, 1);
         },
         kBlue},
        {"inside a group, own orders decide",
         [](SdlScene& s) {
             Node& g = s.app->GetWorld().CreateRoot("group");
             // Both sprites share the group, so their own orders are compared with each other and
             // 2 beats 1.
             g.AddComponent<SortingGroup>().sortingOrder = 0;
             s.AddSprite("red", {}, 2, &g);
             s.AddSprite("blue", {}, 1, &g);
         },
         kRed},
        {"a disabled group does not count",
         [](SdlScene& s) {
             s.AddSprite("red", {}, 1);
             Node& g = s.app->GetWorld().CreateRoot("group");
             auto& group = g.AddComponent<SortingGroup>();
             group.sortingOrder = 5;
             // With the group switched off, blue falls back on its own order 0 and lies below
             // red's 1; were the 5 still counted, blue would win.
             group.SetEnabled(false);
             s.AddSprite("blue", {}, 0, &g);
         },
         kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.build(*this);
        Frame();
        EXPECT_TRUE(Near(At(160, 120), c.top));
        // The camera was added once in SetUp and must survive, or the later cases would have
        // nothing to view them.
        for (auto& root : app->GetWorld().Roots())
            if (root->Name() != "camera") Node::Destroy(root.get());
        Frame();
    }
}

TEST_F(SdlScene, MasksLimitTheRenderersThatAskForThem) {
    // The mask covers screen x 96..159: the left half of the sprite at the origin.
    struct Case {
        const char* name;
        MaskInteraction interaction;
        std::vector<Vec3> masks;
        // Half alpha makes double drawing visible: red blended once over black gives 128, and
        // blended twice it would give about 191.
        float alpha;
        std::vector<Probe> probes;
    } cases[] = {
        {"inside",
         MaskInteraction::VisibleInsideMask,
         {{-0.25f, 0, 0}},
         1,
         {{140, 120, kRed}, {180, 120, kBlack}}},
        {"outside",
         MaskInteraction::VisibleOutsideMask,
         {{-0.25f, 0, 0}},
         1,
         {{140, 120, kBlack}, {180, 120, kRed}}},
        {"not masked", MaskInteraction::None, {{-0.25f, 0, 0}}, 1, {{140, 120, kRed}, {180, 120, kRed}}},
        {"inside with no mask at all", MaskInteraction::VisibleInsideMask, {}, 1, {{160, 120, kBlack}}},
        {"outside with no mask at all", MaskInteraction::VisibleOutsideMask, {}, 1, {{160, 120, kRed}}},
        // Two masks overlap over x 128..159; a translucent sprite must not be blended twice there.
        {"inside overlapping masks",
         MaskInteraction::VisibleInsideMask,
         {{-0.25f, 0, 0}, {0, 0, 0}},
         0.5f,
         {{140, 120, {128, 0, 0}}, {180, 120, {128, 0, 0}}, {100, 120, kBlack}}},
        // Masks over x 96..159 and over x 128..191, y 120..183.
        {"outside overlapping masks",
         MaskInteraction::VisibleOutsideMask,
         {{-0.25f, 0, 0}, {0, 0.25f, 0}},
         0.5f,
         {{160, 100, {128, 0, 0}},
          {140, 120, kBlack},
          {170, 150, kBlack},
          {20, 20, {128, 0, 0}},
          {250, 200, {128, 0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node& scene = app->GetWorld().CreateRoot("scene");
        // Masks are children of the case's scene node, so destroying that node clears them
        // together with the sprite.
        for (Vec3 m : c.masks) {
            Node& n = scene.CreateChild("mask");
            n.SetLocalPosition(m);
            n.AddComponent<SpriteMask>().sprite = Resources::LoadSprite("white");
        }
        auto& sr = AddSprite("red", {}, 0, &scene);
        sr.maskInteraction = c.interaction;
        sr.color.a = c.alpha;
        // Enlarged to 384 by 256 pixels, the sprite covers the whole 320 by 240 frame, so the area
        // outside the masks can be probed right out to the edges.
        if (c.interaction == MaskInteraction::VisibleOutsideMask) sr.GetNode().SetLocalScale({6, 4, 1});
        Frame();
        for (const Probe& p : c.probes)
            EXPECT_TRUE(Near(At(p.x, p.y), p.expected)) << "at " << p.x << ", " << p.y;
        Node::Destroy(&scene);
        Frame();
    }
}

TEST_F(SdlScene, MaterialsChangeTheLook) {
    auto& below = AddSprite("blue", {}, 0);
    auto& sr = AddSprite("red", {}, 1);
    // Hidden at first, so that the next two looks are measured over plain black with no blue mixed
    // in.
    below.SetEnabled(false);

    sr.material = Material::Locked;
    Frame();
    // A red picture must come out grey, with its channels within 2 of each other, yet brighter
    // than 40 so that an undrawn sprite does not pass.
    const Rgb locked = At(160, 120);
    EXPECT_LE(std::abs(locked.r - locked.g), 2) << locked;
    EXPECT_LE(std::abs(locked.g - locked.b), 2) << locked;
    EXPECT_GT(locked.r, 40) << locked;

    sr.material = Material::Mixing;
    Frame();
    const Rgb mixing = At(160, 120);
    EXPECT_EQ(mixing.r, 255);
    EXPECT_GT(mixing.g, 60) << "a highlight is lighter than the plain red";

    // Adding needs something underneath: red over the blue sprite sums to magenta, where ordinary
    // drawing would leave only red.
    sr.material = Material::Additive;
    below.SetEnabled(true);
    Frame();
    EXPECT_TRUE(Near(At(160, 120), {255, 0, 255}));

    // Going back to the normal material must hide the blue again, which shows that additive
    // blending does not carry over into a later frame.
    sr.material = Material::Normal;
    Frame();
    EXPECT_TRUE(Near(At(160, 120), kRed));
}

TEST_F(SdlScene, ParticlesDrawAsTheirSpriteInSortingOrder) {
    AddSprite("red", {}, 1);
    Node& n = app->GetWorld().CreateRoot("sparkles");
    // The settings below freeze the particle so that its pixels can be predicted: no speed keeps
    // it at the origin, the life of 100 seconds far outlasts a few frames, and equal start and end
    // colours rule out a fade.
    auto& ps = n.AddComponent<ParticleSystem>();
    ps.sprite = Resources::LoadSprite("white");
    ps.startSpeedMin = ps.startSpeedMax = 0;
    ps.startSizeMin = ps.startSizeMax = 0.25f;  // 32 px
    ps.startLifetimeMin = ps.startLifetimeMax = 100;
    ps.startColor = ps.endColor = {0, 1, 0, 1};
    ps.sortingOrder = 2;
    Frame();
    ps.Emit(1);
    Frame();
    EXPECT_TRUE(Near(At(160, 120), kGreen));
    // The 32 pixel particle covers x 144..175, so x 185 lies beyond it but still on the red
    // sprite, which ends at 191.
    EXPECT_TRUE(Near(At(185, 120), kRed)) << "a particle is as big as its size";
    // Now below the sprite's order of 1, the particle is hidden by it although it still exists.
    ps.sortingOrder = 0;
    Frame();
    EXPECT_TRUE(Near(At(160, 120), kRed));
}

TEST_F(SdlScene, OverlayImagesFillAsTold) {
    // A 100 x 50 image at the centre covers x 110..209 and y 95..144.
    struct Case {
        const char* name;
        const char* sprite;
        ImageType type;
        // The probes fix where each fill starts. Horizontal grows from the left, so half reaches x
        // 159; vertical grows from the bottom, so half reaches y 119. The radial fill runs
        // clockwise from the top, so a quarter is the upper right and a half is the whole right
        // side.
        FillMethod method;
        // Matters for filled images only: the first case sets 0.5 on a simple image and expects
        // the full rectangle.
        float fill;
        std::vector<Probe> probes;
    } cases[] = {
        {"simple",
         "white",
         ImageType::Simple,
         FillMethod::Horizontal,
         0.5f,
         {{112, 97, kRed}, {207, 142, kRed}, {105, 120, kBlack}, {214, 120, kBlack}}},
        {"simple without a picture",
         nullptr,
         ImageType::Simple,
         FillMethod::Horizontal,
         1,
         {{112, 97, kRed}, {207, 142, kRed}, {214, 120, kBlack}}},
        {"left half",
         "white",
         ImageType::Filled,
         FillMethod::Horizontal,
         0.5f,
         {{112, 120, kRed}, {155, 120, kRed}, {165, 120, kBlack}, {205, 120, kBlack}}},
        {"bottom half",
         "white",
         ImageType::Filled,
         FillMethod::Vertical,
         0.5f,
         {{160, 97, kRed}, {160, 115, kRed}, {160, 125, kBlack}, {160, 142, kBlack}}},
        {"half a turn from twelve o'clock",
         "white",
         ImageType::Filled,
         FillMethod::Radial360,
         0.5f,
         {{200, 100, kRed}, {200, 140, kRed}, {120, 100, kBlack}, {120, 140, kBlack}}},
        {"a quarter turn",
         "white",
         ImageType::Filled,
         FillMethod::Radial360,
         0.25f,
         {{200, 140, kRed}, {200, 100, kBlack}, {120, 140, kBlack}}},
        {"nothing", "white", ImageType::Filled, FillMethod::Horizontal, 0, {{112, 120, kBlack}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node& canvas = AddCanvas();
        auto& image = AddGraphic(canvas, {100, 50});
        // With no sprite set, the image must still draw as a plain rectangle in its colour.
        if (c.sprite) image.sprite = Resources::LoadSprite(c.sprite);
        image.color = {1, 0, 0, 1};
        image.type = c.type;
        image.fillMethod = c.method;
        image.fillAmount = c.fill;
        Frame();
        for (const Probe& p : c.probes)
            EXPECT_TRUE(Near(At(p.x, p.y), p.expected)) << "at " << p.x << ", " << p.y;
        Node::Destroy(&canvas);
        Frame();
    }
}

TEST_F(SdlScene, FilledImagesShowTheMatchingPartOfThePicture) {
    // The quarters picture over x 110..209 and y 95..144: red and blue on top, green and white below.
    struct Case {
        FillMethod method;
        // At 0.75 the image reaches x 184, so x 170 shows the right-hand colours past the middle
        // at 160, while x 195 is background.
        float fill;
        std::vector<Probe> probes;
    } cases[] = {
        {FillMethod::Horizontal,
         1,
         {{120, 135, kRed}, {200, 135, kBlue}, {120, 105, kGreen}, {200, 105, kWhite}}},
        {FillMethod::Horizontal, 0.5f, {{120, 135, kRed}, {120, 105, kGreen}, {170, 120, kBlack}}},
        {FillMethod::Horizontal, 0.75f, {{170, 135, kBlue}, {170, 105, kWhite}, {195, 120, kBlack}}},
        {FillMethod::Vertical, 0.5f, {{120, 100, kGreen}, {200, 100, kWhite}, {160, 135, kBlack}}},
    };
    // The canvas and image are kept for all cases; each pass sets both the method and the amount,
    // so nothing is inherited from the one before.
    Node& canvas = AddCanvas();
    auto& image = AddGraphic(canvas, {100, 50});
    image.sprite = Resources::LoadSprite("quarters");
    image.type = ImageType::Filled;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " fill " << c.fill);
        image.fillMethod = c.method;
        image.fillAmount = c.fill;
        Frame();
        for (const Probe& p : c.probes)
            EXPECT_TRUE(Near(At(p.x, p.y), p.expected)) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(SdlScene, CanvasGroupAlphaMultipliesDownTheTree) {
    struct Case {
        const char* name;
        // The outer value goes on the panel and the inner one on the image's own node. They
        // multiply: 0.5 * 0.5 * 255 is about 64. When the inner group ignores its parents, only
        // its own 1 remains and the image is fully white.
        float outer, inner;
        bool innerIgnoresParents;
        int expected;  // grey level of white on black
    } cases[] = {
        {"one group at half", 0.5f, 1, false, 128},
        {"two groups at half", 0.5f, 0.5f, false, 64},
        {"an inner group that ignores its parents", 0.5f, 1, true, 255},
        {"faded out", 0, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node& canvas = AddCanvas();
        Node& panel = canvas.CreateChild("panel");
        // The panel fills the canvas, so an image centred in it is also centred on the screen.
        panel.AddComponent<UIRect>().Stretch();
        panel.AddComponent<CanvasGroup>().alpha = c.outer;
        auto& image = AddGraphic(panel, {100, 100});
        auto& inner = image.GetNode().AddComponent<CanvasGroup>();
        inner.alpha = c.inner;
        inner.ignoreParentGroups = c.innerIgnoresParents;
        Frame();
        EXPECT_TRUE(Near(At(160, 120), {c.expected, c.expected, c.expected}));
        Node::Destroy(&canvas);
        Frame();
    }
}

TEST_F(SdlScene, CanvasesDrawOverTheWorldInTheirSortingOrder) {
    AddSprite("red");
    // Created before the other canvas but given the higher order, so creation order alone would
    // put the wrong one on top.
    Node& front = AddCanvas(2);
    AddGraphic(front, {20, 20}).color = {0, 0, 1, 1};
    Node& back = AddCanvas(1);
    AddGraphic(back, {50, 50}).color = {0, 1, 0, 1};
    // In camera mode canvas units still come out as screen pixels.
    Node& world = AddCanvas(0, CanvasRenderMode::ScreenSpaceCamera);
    // Shifted 100 pixels right, the image covers x 250..269, which the probes at 260 and 272
    // bracket. Any other size for a canvas unit would move that edge.
    AddGraphic(world, {20, 20}, {100, 0}).color = {1, 1, 1, 1};
    Frame();
    // Reading outwards from the centre, blue covers x 150..169, green 135..184 and the red sprite
    // 128..191, so each probe falls where only the layers up to its own colour reach.
    EXPECT_TRUE(Near(At(160, 120), kBlue));
    EXPECT_TRUE(Near(At(140, 120), kGreen));
    EXPECT_TRUE(Near(At(131, 120), kRed));
    EXPECT_TRUE(Near(At(188, 120), kRed));
    EXPECT_TRUE(Near(At(260, 120), kWhite));
    EXPECT_TRUE(Near(At(272, 120), kBlack));
}

TEST_F(SdlScene, LabelsDrawWithTheFontAndTheCacheStaysSmall) {
    const char* assets = std::getenv("ICECREAM_ASSETS");
    const fs::path font = assets ? fs::path(assets) / "fonts" / "andika.ttf" : fs::path();
    // The font is not something the test can make up, so without it the test is skipped rather
    // than failed.
    if (font.empty() || !fs::is_regular_file(font)) GTEST_SKIP() << "no fonts/andika.ttf in the assets";
    fs::create_directories(dir / "fonts");
    fs::copy_file(font, dir / "fonts" / "andika.ttf");

    Node& canvas = AddCanvas();
    auto& label = AddGraphic<Text>(canvas, {200, 60});
    label.text = "Yummy!";
    label.fontSize = 40;
    label.color = {1, 1, 1, 1};
    Frame();
    int lit = 0, strayed = 0;
    for (int y = 0; y < kH; y += 2)
        for (int x = 0; x < kW; x += 2) {
            // The label covers x 60..259 and y 90..149; ten pixels of margin on each side leave
            // room for glyphs that reach slightly past the rectangle.
            const bool inRect = x >= 50 && x < 270 && y >= 80 && y < 160;
            const bool drawn = At(x, y).r > 64;
            lit += inRect && drawn;
            strayed += !inRect && drawn;
        }
    EXPECT_GT(lit, 40);
    EXPECT_EQ(strayed, 0);

    // A label whose text changes every frame must not keep every version it ever had.
    for (int i = 0; i < 600; ++i) {
        // Gives 600 different texts, one for each frame, so a count below 300 at the end is
        // possible only if older entries were dropped.
        label.text = std::to_string(i);
        Frame();
    }
    EXPECT_LT(renderer->CachedTextCount(), 300u);
}

TEST_F(SdlScene, ALabelOutsideEveryCanvasDrawsInTheWorldAmongTheSpritesAndKeepsToItsMask) {
    const char* assets = std::getenv("ICECREAM_ASSETS");
    const fs::path font = assets ? fs::path(assets) / "fonts" / "andika.ttf" : fs::path();
    if (font.empty() || !fs::is_regular_file(font)) GTEST_SKIP() << "no fonts/andika.ttf in the assets";
    fs::create_directories(dir / "fonts");
    fs::copy_file(font, dir / "fonts" / "andika.ttf");

    // A white label 1.6 x 0.4 world units (hundredths of a unit, as the UI's) over a red sprite at the
    // origin (x 128..191, y 88..151), inside a mask that covers the left half of the red sprite only.
    Node& scene = app->GetWorld().CreateRoot("scene");
    Node& maskNode = scene.CreateChild("mask");
    maskNode.SetLocalPosition({-0.25f, 0, 0});
    maskNode.AddComponent<SpriteMask>().sprite = Resources::LoadSprite("white");
    AddSprite("red", {}, 0, &scene);
    Node& title = scene.CreateChild("title");
    title.SetLocalScale({0.01f, 0.01f, 1});
    title.AddComponent<UIRect>().sizeDelta = {160, 40};
    // The group gives the label its place among the sprites: order 1 puts it above red's 0.
    title.AddComponent<SortingGroup>().sortingOrder = 1;
    auto& label = title.AddComponent<Text>();
    label.text = "MMMMMMMM";
    label.fontSize = 30;
    label.color = {1, 1, 1, 1};
    // Counts label pixels by the green channel, which is 0 in both the red sprite and the black
    // background and high in white text. x1 is not included.
    const auto count = [&](int x0, int x1) {
        int white = 0;
        for (int y = 100; y < 140; ++y)
            for (int x = x0; x < x1; ++x) white += At(x, y).g > 128 ? 1 : 0;
        return white;
    };

    Frame();
    // The two ranges lie on either side of the mask edge between x 159 and 160 and stay two pixels
    // clear of it, so softened edges do not disturb the counts.
    EXPECT_GT(count(130, 158), 40) << "the label draws over the sprite of the order below it";
    EXPECT_GT(count(162, 190), 40);

    label.maskInteraction = MaskInteraction::VisibleInsideMask;
    Frame();
    EXPECT_GT(count(130, 158), 40) << "inside the mask";
    EXPECT_EQ(count(162, 190), 0) << "beyond the mask's right edge at x 159";

    // The mask setting is cleared along with the change of order, so a count of zero can only come
    // from the sprite covering the label.
    title.GetComponent<SortingGroup>()->sortingOrder = -1;
    label.maskInteraction = MaskInteraction::None;
    Frame();
    EXPECT_EQ(count(130, 190), 0) << "under the sprite when it sorts below it";
}

TEST_F(SdlScene, ALabelWithoutItsFontDrawsNothing) {
    Node& canvas = AddCanvas();
    auto& label = AddGraphic<Text>(canvas, {200, 60});
    label.text = "Yummy!";
    label.font = "fonts/not-there";
    label.color = {1, 1, 1, 1};
    Frame();
    // A second frame checks that the failed font is still harmless when the label is drawn again.
    Frame();
    for (int x = 60; x < 260; x += 3) EXPECT_TRUE(Near(At(x, 120), kBlack)) << "at " << x;
}

TEST_F(SdlScene, ScreenshotSavesTheLastFrame) {
    AddSprite("red");
    Frame();
    const fs::path file = dir / "shot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // The loaded picture may have any layout; converted to RGBA32, its first three bytes are red,
    // green and blue, as the lambda below expects.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, kW);
    EXPECT_EQ(s->h, kH);
    // Mirrors At for the saved file: rows run from the top there as well, so a picture saved
    // upside down or shifted would fail the probes.
    auto pixel = [&](int x, int yUp) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + (kH - 1 - yUp) * s->pitch + x * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_TRUE(Near(pixel(160, 120), kRed));
    EXPECT_TRUE(Near(pixel(20, 20), kBlack));
    SDL_FreeSurface(s);
    // The folder does not exist, so saving must report failure through its return value.
    EXPECT_FALSE(renderer->SaveScreenshot(dir / "no-such-folder" / "shot.png"));
}

// Drops the surface while the app still holds the renderer, then steps the app and releases the
// renderer. No pixels are checked; the test passes if these steps complete without a crash.
TEST(SdlOffscreen, TheRendererMayOutliveItsSurface) {
    App app(AppSettings{.screenWidth = 64, .screenHeight = 64});
    auto offscreen = Sdl::SdlOffscreen::Create(64, 64);
    ASSERT_NE(offscreen, nullptr);
    app.SetRenderer(offscreen->CreateRenderer());
    offscreen.reset();
    app.Step(0.01f);
    app.SetRenderer(nullptr);
}

}  // namespace
