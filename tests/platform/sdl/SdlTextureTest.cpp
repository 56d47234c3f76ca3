/*
 * Checks when sprite pictures are decoded, at what size, when their pixels are released, and what
 * ends up in an offscreen frame. The fixture writes generated PNGs to a scratch folder, starts an
 * App on that folder and puts a camera and one sprite node in its world. Its drawing tests change
 * scale, activity or scene, step the app so that drawing takes place, then read the texture's
 * state and the frame's pixels. The ReducedCopy tests need no App: they compare the reduction
 * first with averages worked out by hand, then with a slow reference on real art.
 */
#include "platform/sdl/SdlTexture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/App.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace Platform;

namespace {

// Channels are ints so that a failure message prints numbers, where Uint8 would stream as
// characters. Alpha defaults to opaque, so colours may be given as three values.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

// The tolerance applies to each channel separately and is inclusive: with the default of 3, a red
// of 252 still matches 255 but 251 does not. Alpha counts like the colours.
bool Near(Rgba x, Rgba y, int tolerance = 3) {
    return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance &&
           std::abs(x.b - y.b) <= tolerance && std::abs(x.a - y.a) <= tolerance;
}

std::ostream& operator<<(std::ostream& os, Rgba c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

constexpr Rgba kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255},
    kClear{0, 0, 0, 0};

// Builds a picture by asking `at` for the colour of each texel, with y counted downwards from the
// top row. The caller owns the surface and must free it with SDL_FreeSurface.
SDL_Surface* MakeSurface(int w, int h, const std::function<Rgba(int x, int y)>& at) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = at(x, y);
            // Rows are found through pitch, which may be larger than w * 4. RGBA32 names a byte
            // order, not a word order, so the four bytes are r, g, b, a on any machine.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(c.r), p[1] = static_cast<Uint8>(c.g), p[2] = static_cast<Uint8>(c.b),
            p[3] = static_cast<Uint8>(c.a);
        }
    return s;
}

// Reads a pixel of whatever format the surface has, so it serves the frame, loaded art and reduced
// copies alike. Formats without an alpha channel report 255, which matches the opaque constants.
Rgba PixelOf(SDL_Surface* s, int x, int y) {
    // Zeroed first because a 24-bit pixel fills only three of the four bytes.
    Uint32 v = 0;
    std::memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// Top left red, top right blue, bottom left green, bottom right white.
std::function<Rgba(int, int)> Quarters(int size) {
    // Captures the half by value, so the returned function can outlive this call. For size 128 the
    // half is 64: column 63 is still red and column 64 is the first blue one.
    return [half = size / 2](int x, int y) {
        if (y < half) return x < half ? kRed : kBlue;
        return x < half ? kGreen : kWhite;
    };
}

// A 256 x 256 offscreen frame whose camera shows a 128 px picture (128 pixels per unit) one texel per
// pixel, centred.
class SdlTextures : public ::testing::Test {
  public:
    static constexpr int kSize = 256;

    // The order matters: the PNGs must be on disk before anything is loaded, and the App is given
    // the folder before LoadSprite looks for "quarters" by its bare name.
    void SetUp() override {
        for (int size : {128, 512}) {
            SDL_Surface* s = MakeSurface(size, size, Quarters(size));
            const fs::path file = folder.Path() / (size == 128 ? "quarters.png" : "big.png");
            ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << SDL_GetError();
            SDL_FreeSurface(s);
        }
        offscreen = Sdl::SdlOffscreen::Create(kSize, kSize);
        ASSERT_NE(offscreen, nullptr);
        app = std::make_unique<App>(
            AppSettings{.screenWidth = kSize, .screenHeight = kSize, .assetDir = folder.Path()});
        app->SetRenderer(offscreen->CreateRenderer());
        Node& cam = app->GetWorld().CreateRoot("camera");
        cam.SetLocalPosition({0, 0, -10});
        auto& c = cam.AddComponent<Camera>();
        // Half the height of the view in world units: 256 / (2 * 128) = 1, so the frame is 2 units
        // high and one unit covers 128 pixels. At scale 1 the 128 px picture therefore fills
        // pixels 64 to 191 both ways.
        c.orthographicSize = kSize / (2.0f * 128.0f);
        c.backgroundColor = Color::Black();
        Node& n = app->GetWorld().CreateRoot("picture");
        sprite = &n.AddComponent<SpriteRenderer>();
        sprite->sprite = Resources::LoadSprite("quarters");
        ASSERT_NE(sprite->sprite, nullptr);
    }

    // The app goes first because it holds a renderer that the offscreen created.
    void TearDown() override {
        app.reset();
        offscreen.reset();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) app->Step(1.0f / 60.0f);
    }
    // The cast is unchecked: it relies on the sprite's texture having been made for the SDL
    // renderer, and on `sprite` and its picture not being null.
    Sdl::SdlTexture& Texture() const { return *static_cast<Sdl::SdlTexture*>(sprite->sprite->texture.get()); }
    void Scale(float s) { sprite->GetNode().SetLocalScale({s, s, 1}); }
    // Counted from the top left of the frame.
    Rgba At(int x, int y) const { return PixelOf(offscreen->Surface(), x, y); }

    // Swaps the picture for a freshly loaded one. The component lets go of the old picture before
    // the cache is emptied, so that the next load starts with a texture that has not been decoded.
    // Without this, a fine decode left over from an earlier case would serve the smaller draws and
    // hide the size they ask for.
    void Show(const char* picture) {
        sprite->sprite = nullptr;
        Resources::UnloadAll();
        sprite->sprite = Resources::LoadSprite(picture);
        ASSERT_NE(sprite->sprite, nullptr);
    }

    // The middle of each quarter of the picture, drawn at `scale` around the frame's centre.
    void ExpectQuarters(float scale) const {
        // Each quarter's middle lies a quarter of the drawn width from the centre. For 128 px at
        // scale 1, q is 32 and the samples are at 96 and 160; for the 512 px picture at 0.75, q is
        // 96 and they are at 32 and 224, still inside the frame although the picture is wider than
        // it.
        const int q = static_cast<int>(static_cast<float>(Texture().Width()) / 4 * scale), c = kSize / 2;
        EXPECT_TRUE(Near(At(c - q, c - q), kRed)) << At(c - q, c - q);
        EXPECT_TRUE(Near(At(c + q, c - q), kBlue)) << At(c + q, c - q);
        EXPECT_TRUE(Near(At(c - q, c + q), kGreen)) << At(c - q, c + q);
        EXPECT_TRUE(Near(At(c + q, c + q), kWhite)) << At(c + q, c + q);
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts the app that
    // loads from it.
    TestSupport::ScratchFolder folder;
    std::unique_ptr<Sdl::SdlOffscreen> offscreen;
    std::unique_ptr<App> app;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(SdlTextures, APictureIsDecodedWhenFirstDrawn) {
    EXPECT_EQ(Texture().Width(), 128);
    EXPECT_EQ(Texture().Height(), 128);
    // An inactive node is stepped but not drawn, which shows that loading alone reads the size
    // without decoding the pixels.
    sprite->GetNode().SetActive(false);
    Frames();
    EXPECT_FALSE(Texture().Decoded());
    sprite->GetNode().SetActive(true);
    Frames();
    EXPECT_TRUE(Texture().Decoded());
    ExpectQuarters(1);
}

TEST_F(SdlTextures, APictureDrawnSmallIsDecodedAtTheDetailItNeeds) {
    struct Case {
        float scale;
        int texels;
    } cases[] = {{1, 128}, {0.6f, 96}, {0.5f, 80}, {0.25f, 64}, {0.05f, 64}};
    // The decoded size is at least the drawn size: 0.6 draws 76.8 px and takes 96 texels, 0.5
    // draws 64 px and takes 80. Below that it stops at 64, so 0.25 (32 px) and 0.05 (6.4 px) give
    // the same result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Show("quarters");
        Scale(c.scale);
        Frames();
        EXPECT_EQ(Texture().TexelWidth(), c.texels);
        EXPECT_EQ(Texture().TexelHeight(), c.texels);
        // At 0.05 the whole picture is about 6 pixels wide, so the sample points would sit one
        // pixel from the borders between the quarters, where colours blend.
        if (c.scale >= 0.25f) ExpectQuarters(c.scale);
    }
}

TEST_F(SdlTextures, DrawnLargerLaterItIsDecodedAgainAndStaysSharp) {
    Scale(0.25f);
    Frames();
    ASSERT_EQ(Texture().TexelWidth(), 64);
    Scale(1);
    Frames();
    EXPECT_EQ(Texture().TexelWidth(), 128);
    // One texel a pixel again: the edge between the quarters is a single step.
    EXPECT_TRUE(Near(At(127, 100), kRed)) << At(127, 100);
    EXPECT_TRUE(Near(At(128, 100), kBlue)) << At(128, 100);
    // Shrinking must not cause another decode: the 128 texels already held stay, although a fresh
    // picture at this scale would get only 80.
    Scale(0.5f);
    Frames();
    EXPECT_EQ(Texture().TexelWidth(), 128) << "a finer picture serves smaller draws too";
}

TEST_F(SdlTextures, APictureNotDrawnForAWhileLetsGoOfItsPixelsAndComesBack) {
    Frames();
    ASSERT_TRUE(Texture().Decoded());
    sprite->GetNode().SetActive(false);
    // Half the idle limit must keep the pixels. The full limit is then added on top, so the
    // picture has been away for one and a half times the limit when it is expected to be gone.
    Frames(static_cast<int>(Sdl::SdlTexture::kIdleFrames / 2));
    EXPECT_TRUE(Texture().Decoded()) << "a short absence keeps the picture";
    Frames(static_cast<int>(Sdl::SdlTexture::kIdleFrames));
    EXPECT_FALSE(Texture().Decoded());
    sprite->GetNode().SetActive(true);
    Frames();
    EXPECT_TRUE(Texture().Decoded());
    ExpectQuarters(1);
}

TEST_F(SdlTextures, APictureDrawnEnlargedIsDecodedAtTheSizeItLandsOn) {
    Scale(1.5f);
    Frames(3);
    // 128 * 1.5 = 192: the decoded copy is larger than the file's own picture, so the drawn pixels
    // match texels one to one.
    EXPECT_EQ(Texture().TexelWidth(), 192);
    EXPECT_EQ(Texture().TexelHeight(), 192);
    EXPECT_EQ(Texture().HeldBytes(), 192u * 192u * 4u) << "no enlarged copy beside it";
    ExpectQuarters(1.5f);
}

TEST_F(SdlTextures, ALargePictureDrawnAtOneSizeKeepsOnlyThatSize) {
    Show("big");
    Scale(0.5f);
    Frames(2);
    // 512 * 0.5 = 256 texels, which just fills the frame.
    EXPECT_EQ(Texture().TexelWidth(), 256) << "decoded straight at the size it is drawn";
    EXPECT_EQ(Texture().HeldBytes(), 256u * 256u * 4u) << "with no second copy beside it";
    ExpectQuarters(0.5f);
    // Many more frames at the same scale must neither decode again nor add a second copy.
    Frames(40);
    EXPECT_EQ(Texture().TexelWidth(), 256);
    EXPECT_EQ(Texture().HeldBytes(), 256u * 256u * 4u);
    ExpectQuarters(0.5f);
    // Growing again decodes it finer, once.
    Scale(0.75f);
    Frames();
    // The draw is now 512 * 0.75 = 384 px wide, more than the 256 texels held, and the decode goes
    // to the full 512.
    EXPECT_EQ(Texture().TexelWidth(), 512);
    ExpectQuarters(0.75f);
}

// At a scene change the old scene's pictures go before the new one draws: those nobody holds leave the
// cache, and a kept panel that was closed lets go of its pixels; what both scenes show stays decoded.
TEST_F(SdlTextures, ASceneChangeLetsGoOfWhatTheNewSceneDoesNotShow) {
    {
        SDL_Surface* s = MakeSurface(128, 128, Quarters(128));
        ASSERT_EQ(IMG_SavePNG(s, (folder.Path() / "panel.png").string().c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(s);
    }
    Show("big");
    Scale(0.5f);
    // The "next" scene creates no camera of its own, so this one has to survive the change for
    // anything to be drawn.
    Camera::Main()->GetNode().SetPersistent();
    Node& closed = app->GetWorld().CreateRoot("kept panel");
    closed.SetPersistent();
    closed.SetLocalPosition({0.5f, 0.5f, 0});  // beside the others, which would cover it
    auto& panel = closed.AddComponent<SpriteRenderer>();
    panel.sprite = Resources::LoadSprite("panel");
    Node& kept = app->GetWorld().CreateRoot("kept button");
    kept.SetPersistent();
    auto& button = kept.AddComponent<SpriteRenderer>();
    button.sprite = Resources::LoadSprite("quarters");
    Frames(2);
    // Three frames out of sight are too few for the idle release, as the assertion below confirms,
    // so a later loss of the panel's pixels comes from the scene change.
    closed.SetActive(false);
    Frames(3);
    // These references stay valid across the change because the persistent nodes' components keep
    // holding their sprites, and with them the textures.
    const auto& panelTexture = *static_cast<Sdl::SdlTexture*>(panel.sprite->texture.get());
    const auto& buttonTexture = *static_cast<Sdl::SdlTexture*>(button.sprite->texture.get());
    ASSERT_TRUE(panelTexture.Decoded()) << "a short absence keeps the picture";
    ASSERT_TRUE(buttonTexture.Decoded());
    // A weak pointer, so that the test itself does not keep the old picture alive. The fixture's
    // raw pointer is cleared because its node belongs to the old scene and goes with it.
    std::weak_ptr<const Sprite> oldOnly = sprite->sprite;
    sprite = nullptr;
    // The new scene shows "quarters", which the kept button also holds, so that picture is in use
    // on both sides of the change.
    app->Scenes().Register({.name = "next", .build = [](World& world) {
                                world.CreateRoot("new").AddComponent<SpriteRenderer>().sprite =
                                    Resources::LoadSprite("quarters");
                            }});
    ASSERT_TRUE(app->Scenes().LoadScene("next"));
    Frames();
    EXPECT_TRUE(oldOnly.expired()) << "a picture only the old scene showed is not kept for later";
    EXPECT_TRUE(buttonTexture.Decoded()) << "one both scenes show is not decoded again";
    EXPECT_FALSE(panelTexture.Decoded()) << "the closed panel kept its pixels through the change";
    // Only the pixels were dropped, not the picture: showing the panel again decodes it anew.
    closed.SetActive(true);
    Frames();
    EXPECT_TRUE(panelTexture.Decoded());
}

TEST_F(SdlTextures, BigPicturesOfNodesThatHaveGoneLetGoAtOnce) {
    Show("big");
    Node& small = app->GetWorld().CreateRoot("small");
    auto& smallSprite = small.AddComponent<SpriteRenderer>();
    smallSprite.sprite = Resources::LoadSprite("quarters");
    Frames(2);
    // Taken before the nodes are destroyed, since the components cannot be asked afterwards.
    // Decoded in full, "big" is 512 * 512 * 4 bytes, or 1 MiB, against 64 KiB for "quarters".
    std::weak_ptr<const Sprite> big = sprite->sprite, kept = smallSprite.sprite;
    Node::Destroy(&sprite->GetNode());
    Node::Destroy(&small);
    Frames(2);
    EXPECT_TRUE(big.expired()) << "a megabyte picture nobody shows is not kept for later";
    EXPECT_FALSE(kept.expired()) << "small ones stay in the cache";
}

// A picture turned a little and drawn about the size of a tablet's screen takes the software renderer
// past its fixed-point range unless it is drawn in smaller pieces: it read pixels far outside the
// picture, or crashed.
TEST(SdlTexturesLarge, APictureTurnedAtTheSizeOfTheScreenShowsItsOwnPixels) {
    constexpr int kFrame = 1300, kPicture = 1200;
    TestSupport::ScratchFolder folder;
    SDL_Surface* s = MakeSurface(kPicture, kPicture, Quarters(kPicture));
    ASSERT_EQ(IMG_SavePNG(s, (folder.Path() / "large.png").string().c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
    auto offscreen = Sdl::SdlOffscreen::Create(kFrame, kFrame);
    ASSERT_NE(offscreen, nullptr);
    App app(AppSettings{.screenWidth = kFrame, .screenHeight = kFrame, .assetDir = folder.Path()});
    app.SetRenderer(offscreen->CreateRenderer());
    Node& cam = app.GetWorld().CreateRoot("camera");
    cam.SetLocalPosition({0, 0, -10});
    auto& c = cam.AddComponent<Camera>();
    // Again 128 pixels to the unit, so the 1200 px picture covers pixels 50 to 1249 of the frame
    // before it is turned.
    c.orthographicSize = kFrame / (2.0f * 128.0f);
    c.backgroundColor = Color::Black();
    Node& n = app.GetWorld().CreateRoot("picture");
    auto& sprite = n.AddComponent<SpriteRenderer>();
    sprite.sprite = Resources::LoadSprite("large");
    ASSERT_NE(sprite.sprite, nullptr);
    n.SetLocalRotation(3);
    app.Step(1.0f / 60.0f);
    // Away from the quarters' borders by more than the turn moves them, every pixel is its quarter's.
    const int m = kFrame / 2;
    // The grid has 131 points each way, 9 of which fall in the skipped band, leaving 122 * 122 =
    // 14884 to check.
    int wrong = 0, checked = 0;
    for (int y = m - 520; y <= m + 520; y += 8)
        for (int x = m - 520; x <= m + 520; x += 8) {
            // Turned by 3 degrees, a border strays at most 520 * tan(3°), about 27 pixels, within
            // the sampled square, so a band of 40 is enough. The square's corners reach about 547
            // pixels along the picture's axes, inside its half width of 600.
            if (std::abs(x - m) < 40 || std::abs(y - m) < 40) continue;
            const Rgba expected = y < m ? (x < m ? kRed : kBlue) : (x < m ? kGreen : kWhite);
            const Rgba at = PixelOf(offscreen->Surface(), x, y);
            ++checked;
            // `wrong` counts every mismatch, but only the first five are printed, so a broken draw
            // does not flood the log.
            if (!Near(at, expected) && wrong++ < 5) ADD_FAILURE() << x << ", " << y << ": " << at;
        }
    EXPECT_EQ(wrong, 0) << "of " << checked;
    // The cache is not a local of this test, so it is emptied by hand to keep "large" from staying
    // behind for the tests that follow.
    Resources::UnloadAll();
}

TEST_F(SdlTextures, APictureCutShortIsRefusedWhenItLoads) {
    const fs::path file = folder.Path() / "cut.png";
    fs::copy_file(folder.Path() / "quarters.png", file);
    // A PNG ends with a 12-byte IEND chunk, so cutting 20 bytes removes that and the last 8 bytes
    // of the chunk before it. The header stays whole, and a check of the size alone would not
    // notice.
    fs::resize_file(file, fs::file_size(file) - 20);
    // Cleared so that the single entry expected below can only come from this load.
    Resources::ClearMissingAssets();
    EXPECT_EQ(Resources::LoadSprite("cut"), nullptr);
    ASSERT_EQ(Resources::MissingAssets().size(), 1u);
    EXPECT_EQ(Resources::MissingAssets()[0], "cut");
}

// Rows are given once but stored twice, and the height is reduced from 2 to 1. As both rows are
// equal, the vertical averaging leaves the expected values as the row alone gives them.
TEST(ReducedCopy, AveragesWhatEachPixelCoversWeightedByAlpha) {
    struct Case {
        const char* name;
        std::vector<Rgba> row;
        int width;
        std::vector<Rgba> expected;
    } cases[] = {
        {"half a pixel clear keeps its colour, not a darker one", {kRed, kClear}, 1, {{255, 0, 0, 128}}},
        {"two colours mix", {kRed, kBlue}, 1, {{128, 0, 128, 255}}},
        {"a texel shared by two pixels counts in both by its part",
         {kRed, kRed, kBlue},
         2,
         {kRed, {85, 0, 170, 255}}},
        {"all clear stays clear", {kClear, kClear, kClear, kClear}, 2, {kClear, kClear}},
        {"as many pixels as texels copies them", {kRed, kGreen}, 2, {kRed, kGreen}},
    };
    // Worked for three texels into two pixels: each pixel covers 1.5 texels. The second takes half
    // of the middle red one and all of the blue one, so red is 255 * 0.5 / 1.5 = 85 and blue is
    // 170. For red beside clear, alpha halves to 128 while the colour, weighted by alpha, stays
    // 255.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = static_cast<int>(c.row.size());
        SDL_Surface* source =
            MakeSurface(w, 2, [&](int x, int) { return c.row[static_cast<std::size_t>(x)]; });
        SDL_Surface* reduced = Sdl::ReducedCopy(*source, c.width, 1);
        ASSERT_NE(reduced, nullptr);
        ASSERT_EQ(reduced->w, c.width);
        for (int x = 0; x < c.width; ++x)
            EXPECT_TRUE(Near(PixelOf(reduced, x, 0), c.expected[static_cast<std::size_t>(x)], 1))
                << "pixel " << x << ": " << PixelOf(reduced, x, 0);
        SDL_FreeSurface(reduced);
        SDL_FreeSurface(source);
    }
}

TEST(ReducedCopy, ReadsPicturesWithoutAlphaAndRefusesToEnlarge) {
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    for (int y = 0; y < 2; ++y) {
        // Two pixels take 6 bytes, but rows may be padded, so each row starts at a multiple of
        // pitch.
        auto* p = static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch;
        p[0] = p[1] = p[2] = 255;  // white, then black
        p[3] = p[4] = p[5] = 0;
    }
    SDL_Surface* reduced = Sdl::ReducedCopy(*rgb, 1, 1);
    ASSERT_NE(reduced, nullptr);
    // The mean of 255 and 0 is 127.5, and the missing alpha must come out as opaque.
    EXPECT_TRUE(Near(PixelOf(reduced, 0, 0), {128, 128, 128, 255}, 1)) << PixelOf(reduced, 0, 0);
    SDL_FreeSurface(reduced);
    // Three pixels from two texels would enlarge, and a width of zero has no pixels; both give
    // null and leave the source with the caller.
    EXPECT_EQ(Sdl::ReducedCopy(*rgb, 3, 2), nullptr);
    EXPECT_EQ(Sdl::ReducedCopy(*rgb, 0, 1), nullptr);
    SDL_FreeSurface(rgb);
}

}  // namespace

namespace {

// The exact average of what an output pixel covers, weighted by alpha, written plainly in double
// precision: what the reduction must give, however it is computed.
Rgba ReferenceReduction(SDL_Surface* s, int w, int h, int ox, int oy) {
    const double sx = static_cast<double>(s->w) / w, sy = static_cast<double>(s->h) / h;
    // The output pixel's footprint in source texels. Reducing 3 texels to 2 gives sx = 1.5, so
    // pixel 1 covers 1.5 to 3.0 and the loop visits texels 1 and 2. The bounds with s->w and s->h
    // keep rounding in ceil from stepping past the last texel.
    const double x0 = ox * sx, x1 = (ox + 1) * sx, y0 = oy * sy, y1 = (oy + 1) * sy;
    double r = 0, g = 0, b = 0, a = 0;
    for (int y = static_cast<int>(y0); y < std::min(s->h, static_cast<int>(std::ceil(y1))); ++y)
        for (int x = static_cast<int>(x0); x < std::min(s->w, static_cast<int>(std::ceil(x1))); ++x) {
            // The share of the footprint that this texel fills: overlap in x times overlap in y,
            // over the footprint's area. The shares add up to 1, so `a` ends as the mean alpha on
            // the 0 to 255 scale.
            const double cover = (std::min(x1, x + 1.0) - std::max(x0, double(x))) *
                                 (std::min(y1, y + 1.0) - std::max(y0, double(y))) / (sx * sy);
            const Rgba p = PixelOf(s, x, y);
            const double wa = cover * p.a;
            r += wa * p.r, g += wa * p.g, b += wa * p.b, a += wa;
        }
    // With no opacity there is no colour to recover, and the divisions below would be by zero.
    if (a <= 0) return {0, 0, 0, 0};
    const auto round = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return {round(r / a), round(g / a), round(b / a), round(a)};
}

}  // namespace

TEST(ReducedCopy, TheShippedArtReducesAsTheExactAverageOfWhatEachPixelCovers) {
    // A missing variable fails the test instead of skipping it, so the art cannot go unchecked
    // unnoticed.
    const char* baked = std::getenv("ICECREAM_ASSETS");
    ASSERT_NE(baked, nullptr) << "run through ctest, which points ICECREAM_ASSETS at the baked assets";
    struct Case {
        const char* picture;
        double scale;
    } cases[] = {
        {"intro/background.png", 0.555},  // opaque, as the phone's screen draws it
        {"intro/background.png", 0.3},
        {"menu/btn_make.png", 0.62},  // soft edges against clear texels
        {"scoops/banana.png", 0.41},
        {"ui/book/book_panel.png", 0.5},  // exactly half: footprints of whole texels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " at " + std::to_string(c.scale));
        const fs::path file = fs::path(baked) / c.picture;
        ASSERT_TRUE(fs::exists(file));
        SDL_Surface* source = IMG_Load(file.string().c_str());
        ASSERT_NE(source, nullptr) << IMG_GetError();
        // The size is truncated, and kept at 1 or more because ReducedCopy returns null for zero.
        // The reference gets the same w and h, so both work from the true ratio, not from the
        // nominal scale.
        const int w = std::max(1, static_cast<int>(source->w * c.scale));
        const int h = std::max(1, static_cast<int>(source->h * c.scale));
        SDL_Surface* reduced = Sdl::ReducedCopy(*source, w, h);
        ASSERT_NE(reduced, nullptr);
        // Colours compared as they are seen (weighted by their opacity): rounding may differ by one.
        double worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba got = PixelOf(reduced, x, y), want = ReferenceReduction(source, w, h, x, y);
                worst = std::max<double>(worst, std::abs(got.a - want.a));
                // Weighting by alpha forgives colour errors nobody can see: a channel off by 100
                // counts as 100 when opaque, but as only 0.4 at an alpha of 1.
                for (const auto& [gc, wc] : {std::pair{got.r, want.r}, {got.g, want.g}, {got.b, want.b}})
                    worst = std::max(worst, std::abs(gc * got.a - wc * want.a) / 255.0);
            }
        EXPECT_LE(worst, 1.5);
        SDL_FreeSurface(reduced);
        SDL_FreeSurface(source);
    }
}
