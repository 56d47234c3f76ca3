// Sprite masks in headless screenshots: a mask hides (or keeps) exactly the pixels under its picture's
// opaque part, whatever its turn and scale, and changes nothing for renderers that do not ask for it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "support/ScratchFolder.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace fs = std::filesystem;
using namespace Platform;

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

constexpr Rgb kBlue{0, 0, 255};
constexpr int kPicture = 64;

// A bite's shape on a 64 x 64 picture (x right, y down from the top left): a disc of radius 28 with a
// square notch cut from its top right, so that a turn shows.
bool Bite(int x, int y) {
    const float dx = static_cast<float>(x) + 0.5f - 32, dy = static_cast<float>(y) + 0.5f - 32;
    return dx * dx + dy * dy < 28.0f * 28.0f && !(x >= 40 && y < 24);
}

void WritePng(const fs::path& file, const std::function<SDL_Color(int x, int y)>& colourAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPicture, kPicture, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            const SDL_Color c = colourAt(x, y);
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

/// A 320 x 240 frame with 128 screen pixels per world unit, the origin at the centre and a black
/// background. Pictures are 64 pixels at 128 per unit: half a unit across. Drawn by the software
/// renderer into memory, or (the parameter) by an accelerated renderer in a window that SDL's
/// offscreen video driver keeps off any display; skipped where no such renderer exists.
class SdlMask : public ::testing::TestWithParam<bool> {
  public:
    static constexpr int kW = 320, kH = 240;

    void SetUp() override {
        WritePng(folder.Path() / "red.png", [](int, int) { return SDL_Color{255, 0, 0, 255}; });
        WritePng(folder.Path() / "blue.png", [](int, int) { return SDL_Color{0, 0, 255, 255}; });
        WritePng(folder.Path() / "bite.png", [](int x, int y) {
            return SDL_Color{255, 255, 255, static_cast<Uint8>(Bite(x, y) ? 255 : 0)};
        });
        app = std::make_unique<App>(
            AppSettings{.screenWidth = kW, .screenHeight = kH, .assetDir = folder.Path()});
        std::unique_ptr<Sdl::SdlRenderer> r;
        if (GetParam()) {
#if defined(__SANITIZE_ADDRESS__)
            // GL drivers keep what they allocate until the process ends; the software variant checks
            // our own code for leaks.
            __lsan_disable();
#endif
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            window = Sdl::SdlWindow::Open({.width = kW, .height = kH});
            if (window) r = window->CreateRenderer();
            SDL_RendererInfo info{};
            if (!r || SDL_GetRendererInfo(r->Native(), &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) ||
                window->PixelWidth() != kW || window->PixelHeight() != kH)
                GTEST_SKIP() << "no accelerated renderer off screen here";
        } else {
            offscreen = Sdl::SdlOffscreen::Create(kW, kH);
            ASSERT_NE(offscreen, nullptr);
            r = offscreen->CreateRenderer();
        }
        ASSERT_NE(r, nullptr);
        renderer = r.get();
        app->SetRenderer(std::move(r));
        Node& cam = app->GetWorld().CreateRoot("camera");
        cam.SetLocalPosition({0, 0, -10});
        auto& c = cam.AddComponent<Camera>();
        c.orthographicSize = kH / (2.0f * 128.0f);
        c.backgroundColor = Color::Black();
    }

    void TearDown() override {
        app.reset();
        offscreen.reset();
        window.reset();
        if (GetParam()) {
            ::unsetenv("SDL_VIDEODRIVER");
#if defined(__SANITIZE_ADDRESS__)
            __lsan_enable();
#endif
        }
    }

    SpriteRenderer& AddSprite(Node& parent, const char* sprite, Vec3 pos, Vec3 scale, int order = 0) {
        Node& n = parent.CreateChild(sprite);
        n.SetLocalPosition(pos);
        n.SetLocalScale(scale);
        auto& sr = n.AddComponent<SpriteRenderer>();
        sr.sprite = Resources::LoadSprite(sprite);
        EXPECT_NE(sr.sprite, nullptr) << sprite;
        sr.sortingOrder = order;
        return sr;
    }

    SpriteMask& AddBite(Node& parent, Vec3 pos, float scale, float degrees) {
        Node& n = parent.CreateChild("bite");
        n.SetLocalPosition(pos);
        n.SetLocalScale({scale, scale, 1});
        n.SetLocalRotation(degrees);
        auto& mask = n.AddComponent<SpriteMask>();
        mask.sprite = Resources::LoadSprite("bite");
        return mask;
    }

    /// Renders a frame, saves it as a PNG and reads the picture back, bottom row first.
    std::vector<Rgb> Screenshot(const std::string& name) {
        app->Step(1.0f / 60.0f);
        const fs::path file = folder.Path() / (name + ".png");
        std::vector<Rgb> out;
        if (!renderer->SaveScreenshot(file)) {
            ADD_FAILURE() << "no screenshot";
            return out;
        }
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(loaded);
        if (!s || s->w != kW || s->h != kH) {
            ADD_FAILURE() << "the screenshot did not read back";
            SDL_FreeSurface(s);
            return out;
        }
        out.resize(kW * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const auto* p = static_cast<const Uint8*>(s->pixels) + (kH - 1 - y) * s->pitch + x * 4;
                out[y * kW + x] = {p[0], p[1], p[2]};
            }
        SDL_FreeSurface(s);
        return out;
    }

    /// Where a screen pixel's centre lands in world units.
    static Vec2 WorldOf(int x, int y) {
        return {(static_cast<float>(x) + 0.5f - kW / 2.0f) / 128.0f,
                (static_cast<float>(y) + 0.5f - kH / 2.0f) / 128.0f};
    }

    TestSupport::ScratchFolder folder;
    std::unique_ptr<Sdl::SdlOffscreen> offscreen;
    std::unique_ptr<Sdl::SdlWindow> window;
    std::unique_ptr<App> app;
    Sdl::SdlRenderer* renderer = nullptr;
};

/// Whether a world point lies on the opaque part of the picture at node, off it, or within `margin`
/// screen pixels of its edge (where either answer is fair). opaque tells the picture's texels.
enum class Side { In, Out, Edge };

Side SideOf(const Node& node, Vec2 world, float margin, bool (*opaque)(int x, int y)) {
    const Affine2D toLocal = node.WorldToLocal();
    // Every picture is half a unit at its node; its texels are 1/128 unit, y down.
    int in = 0, samples = 0;
    for (float dy = -margin; dy <= margin; dy += margin)
        for (float dx = -margin; dx <= margin; dx += margin) {
            const Vec3 l = toLocal.Apply({world.x + dx / 128.0f, world.y + dy / 128.0f, 0});
            const int tx = static_cast<int>(std::floor(l.x * 128.0f + 32));
            const int ty = static_cast<int>(std::floor(32 - l.y * 128.0f));
            in += tx >= 0 && ty >= 0 && tx < kPicture && ty < kPicture && opaque(tx, ty);
            ++samples;
        }
    return in == samples ? Side::In : in == 0 ? Side::Out : Side::Edge;
}

}  // namespace

// The food: a red square of 1.5 units at the origin (x 64..255, y 24..215 on screen when upright) over a
// blue backdrop that fills the frame; bites lie over part of the square and part of its right edge.
TEST_P(SdlMask, ABiteHidesExactlyTheBittenPartOfTheFood) {
    struct Bitten {
        Vec3 at;
        float scale, degrees;
    };
    struct Case {
        const char* name;
        MaskInteraction interaction;
        float alpha;
        std::vector<Bitten> bites;
        float foodDegrees = 0;
    } cases[] = {
        {"one bite", MaskInteraction::VisibleOutsideMask, 1, {{{0.6f, 0.2f, 0}, 1.5f, 0}}},
        {"a turned, enlarged bite", MaskInteraction::VisibleOutsideMask, 1, {{{0.5f, -0.1f, 0}, 2.2f, 30}}},
        {"two overlapping bites on translucent food",
         MaskInteraction::VisibleOutsideMask,
         0.5f,
         {{{0.6f, 0.2f, 0}, 1.5f, 0}, {{0.4f, -0.05f, 0}, 1.2f, 200}}},
        {"turned food", MaskInteraction::VisibleOutsideMask, 1, {{{0.5f, -0.1f, 0}, 2.2f, 30}}, 15},
        {"only what lies in the bites",
         MaskInteraction::VisibleInsideMask,
         1,
         {{{0.5f, -0.1f, 0}, 2.2f, 30}}},
        {"only what lies in overlapping bites, blended once",
         MaskInteraction::VisibleInsideMask,
         0.5f,
         {{{0.6f, 0.2f, 0}, 1.5f, 0}, {{0.4f, -0.05f, 0}, 1.2f, 200}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node& scene = app->GetWorld().CreateRoot("scene");
        AddSprite(scene, "blue", {}, {6, 4, 1}, 0);
        auto& food = AddSprite(scene, "red", {}, {3, 3, 1}, 1);
        food.maskInteraction = c.interaction;
        food.color.a = c.alpha;
        food.GetNode().SetLocalRotation(c.foodDegrees);
        std::vector<SpriteMask*> bites;
        for (const Bitten& b : c.bites) bites.push_back(&AddBite(scene, b.at, b.scale, b.degrees));
        const std::vector<Rgb> shot = Screenshot("bites");
        ASSERT_EQ(shot.size(), static_cast<std::size_t>(kW * kH));

        // A texel of the largest bite here is 2.2 pixels: where a turned picture's texel edges fall
        // depends on the rasteriser, and an accelerated renderer filters across one texel as well.
        constexpr float margin = 2.5f;
        const int a = static_cast<int>(std::lround(255 * c.alpha));
        const Rgb foodOnBlue{a, 0, 255 - a};
        int wrong = 0, bitten = 0, checked = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Side foodSide =
                    SideOf(food.GetNode(), WorldOf(x, y), margin, [](int, int) { return true; });
                if (foodSide == Side::Edge) continue;
                const bool onFood = foodSide == Side::In;
                bool inBite = false, edge = false;
                for (const SpriteMask* m : bites) {
                    const Side side = SideOf(m->GetNode(), WorldOf(x, y), margin, Bite);
                    inBite = inBite || side == Side::In;
                    edge = edge || side == Side::Edge;
                }
                if (edge && !inBite) continue;
                const bool shown = onFood && (c.interaction == MaskInteraction::VisibleInsideMask) == inBite;
                const Rgb expected = shown ? foodOnBlue : kBlue;
                ++checked;
                bitten += onFood && inBite;
                if (!Near(shot[y * kW + x], expected) && wrong++ < 5)
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << shot[y * kW + x] << " is not "
                                  << expected;
            }
        EXPECT_EQ(wrong, 0) << "pixels wrong out of " << checked;
        EXPECT_GT(bitten, 1000) << "the bites lie over the food";
        Node::Destroy(&scene);
        app->Step(1.0f / 60.0f);
    }
}

TEST_P(SdlMask, AMaskNoRendererAsksForChangesNothing) {
    Node& scene = app->GetWorld().CreateRoot("scene");
    AddSprite(scene, "blue", {-0.3f, 0, 0}, {3, 2, 1}, 0);
    auto& turned = AddSprite(scene, "red", {0.3f, 0.1f, 0}, {2, 2, 1}, 1);
    turned.GetNode().SetLocalRotation(25);
    AddSprite(scene, "red", {-0.4f, -0.3f, 0}, {1.5f, 1, 1}, 2).color = {1, 1, 1, 0.6f};
    const std::vector<Rgb> before = Screenshot("before");

    AddBite(scene, {0, 0, 0}, 3, 10);
    AddBite(scene, {0.5f, -0.2f, 0}, 1, 0);
    const std::vector<Rgb> after = Screenshot("after");
    ASSERT_EQ(before.size(), after.size());
    int differ = 0;
    for (std::size_t i = 0; i < before.size(); ++i) differ += before[i] != after[i];
    EXPECT_EQ(differ, 0);
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlMask, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Accelerated" : "Software";
                         });
