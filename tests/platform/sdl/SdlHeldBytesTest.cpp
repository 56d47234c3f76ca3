// What the renderer and the audio device say they hold, as --memory-report adds it up.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/App.h"
#include "platform/audio/Audio.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlOffscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "support/ScratchFolder.h"
#include "support/SoundFiles.h"

namespace fs = std::filesystem;
using namespace Platform;

namespace {

// A 256 x 256 offscreen frame whose camera shows a 128 px picture one texel per pixel, hidden at first.
class SdlHeldBytes : public ::testing::Test {
  public:
    static constexpr int kSize = 256;
    // 128 x 128 texels at 4 bytes each make 65536 bytes, the exact rise expected once the picture
    // has a texture.
    static constexpr std::size_t kPictureBytes = 128u * 128u * 4u;

    // The order matters: the PNG has to be in the folder, and the App has to have that folder as
    // its asset directory, before LoadSprite asks for "red".
    void SetUp() override {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        ASSERT_EQ(IMG_SavePNG(s, (folder.Path() / "red.png").string().c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(s);
        offscreen = Sdl::SdlOffscreen::Create(kSize, kSize);
        ASSERT_NE(offscreen, nullptr);
        app = std::make_unique<App>(
            AppSettings{.screenWidth = kSize, .screenHeight = kSize, .assetDir = folder.Path()});
        auto r = offscreen->CreateRenderer();
        ASSERT_NE(r, nullptr);
        // The app takes ownership on the next line, so this bare pointer is good only until
        // TearDown resets app.
        renderer = r.get();
        app->SetRenderer(std::move(r));
        Node& cam = app->GetWorld().CreateRoot("camera");
        cam.SetLocalPosition({0, 0, -10});
        auto& c = cam.AddComponent<Camera>();
        c.orthographicSize = kSize / (2.0f * 128.0f);
        Node& n = app->GetWorld().CreateRoot("picture");
        sprite = &n.AddComponent<SpriteRenderer>();
        sprite->sprite = Resources::LoadSprite("red");
        ASSERT_NE(sprite->sprite, nullptr);
        n.SetActive(false);
    }

    // The app goes first because it owns the renderer, which was created from offscreen.
    void TearDown() override {
        app.reset();
        offscreen.reset();
    }

    void Frames(long n = 1) {
        for (long i = 0; i < n; ++i) app->Step(1.0f / 60.0f);
    }

    TestSupport::ScratchFolder folder;
    std::unique_ptr<Sdl::SdlOffscreen> offscreen;
    std::unique_ptr<App> app;
    Sdl::SdlRenderer* renderer = nullptr;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(SdlHeldBytes, TextureBytesRiseWhenAPictureIsDrawnAndFallWhenItIsLetGo) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument because the lambdas capture nothing. The fixture's
        // members are public so that they can be reached through a plain SdlHeldBytes&.
        std::function<void(SdlHeldBytes&)> letGo;
    } cases[] = {
        {"not drawn for a while",
         [](SdlHeldBytes& t) {
             t.sprite->GetNode().SetActive(false);
             // Runs past the idle limit with 20 frames to spare, so the check does not hang on the
             // exact frame in which the texture is dropped.
             t.Frames(Sdl::SdlTexture::kIdleFrames + 20);
         }},
        {"its sprite unloaded",
         [](SdlHeldBytes& t) {
             // The component lets go of its sprite before UnloadAll, so it keeps no hold on the
             // picture; a single frame then has to be enough for the count to fall.
             t.sprite->sprite = nullptr;
             Resources::UnloadAll();
             t.Frames();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded afresh in each round, since a case may leave the component without a sprite.
        sprite->sprite = Resources::LoadSprite("red");
        ASSERT_NE(sprite->sprite, nullptr);
        sprite->GetNode().SetActive(false);
        Frames();
        // The baseline is taken after a frame with the picture hidden, so whatever else the
        // renderer counts cancels out.
        const std::size_t before = renderer->TextureBytes();
        sprite->GetNode().SetActive(true);
        Frames();
        EXPECT_EQ(renderer->TextureBytes(), before + kPictureBytes);
        c.letGo(*this);
        EXPECT_EQ(renderer->TextureBytes(), before);
    }
}

TEST_F(SdlHeldBytes, TextBytesCountTheLabelsDrawnAndNotThePictures) {
    const char* assets = std::getenv("ICECREAM_ASSETS");
    // An unset variable gives an empty path, which skips the test rather than failing it. The font
    // is copied because the app's asset directory is the scratch folder.
    const fs::path font = assets ? fs::path(assets) / "fonts" / "andika.ttf" : fs::path();
    if (font.empty() || !fs::is_regular_file(font)) GTEST_SKIP() << "no fonts/andika.ttf in the assets";
    fs::create_directories(folder.Path() / "fonts");
    fs::copy_file(font, folder.Path() / "fonts" / "andika.ttf");
    Frames();
    EXPECT_EQ(renderer->TextBytes(), 0u);
    EXPECT_EQ(renderer->OpenFontCount(), 0u);

    Node& canvas = app->GetWorld().CreateRoot("canvas");
    canvas.AddComponent<Canvas>();
    Node& n = canvas.CreateChild("label");
    n.AddComponent<UIRect>().sizeDelta = {200, 60};
    auto& label = n.AddComponent<Text>();
    label.text = "Yummy!";
    label.fontSize = 40;
    Frames();
    const std::size_t pictures = renderer->TextureBytes();
    EXPECT_GT(renderer->TextBytes(), 0u);
    EXPECT_LT(renderer->TextBytes(), std::size_t{kSize} * kSize * 4) << "a word, not a screenful";
    EXPECT_EQ(renderer->OpenFontCount(), 1u);

    // A label gone for long enough is dropped, and the pictures' count never moved with it.
    n.SetActive(false);
    // At 1/60 second a frame this is about 11.7 seconds of app time with the label hidden.
    Frames(700);
    EXPECT_EQ(renderer->TextBytes(), 0u);
    EXPECT_EQ(renderer->TextureBytes(), pictures);
}

// SDL's silent driver plays at the real rate, so the mixer decodes as it would on any machine.
class SdlDecodedBytes : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Half a second each, the second twice as long.
        TestSupport::WriteWav(folder.Path() / "short.wav", 22050, 2, 16, 11025);
        TestSupport::WriteWav(folder.Path() / "long.wav", 22050, 2, 16, 22050);
    }
    void TearDown() override {
        Audio::SetDevice(nullptr);
        ::unsetenv("SDL_AUDIODRIVER");
        Log::SetEcho(true);
    }
    std::string File(const char* name) const { return (folder.Path() / name).string(); }

    TestSupport::ScratchFolder folder;
};

TEST_F(SdlDecodedBytes, CountTheClipsStillLoaded) {
    auto device = Sdl::SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->DecodedBytes(), 0u);
    // Declared after the device, so both clips are destroyed before it is.
    AudioClip shortClip, longClip;
    ASSERT_TRUE(device->Load(File("short.wav"), shortClip));
    // Half a second at the mixer's own rate and layout, whatever that is.
    const std::size_t one = device->DecodedBytes();
    EXPECT_GT(one, 0u);
    ASSERT_TRUE(device->Load(File("long.wav"), longClip));
    // The second clip lasts twice as long, so the total is 1 + 2 = 3 times the first, and 2 times
    // once the short one is dropped. The 64 bytes of slack allow for small differences in the
    // converted lengths.
    EXPECT_NEAR(static_cast<double>(device->DecodedBytes()), 3.0 * static_cast<double>(one), 64.0);
    // Resetting the clip's data is enough to lower the count; no call to the device is needed.
    shortClip.data.reset();
    EXPECT_NEAR(static_cast<double>(device->DecodedBytes()), 2.0 * static_cast<double>(one), 64.0);
    longClip.data.reset();
    EXPECT_EQ(device->DecodedBytes(), 0u);
}

}  // namespace
