/*
 * Plays the verdict panel through its stages in a scene with simulated audio: sliding in, filling
 * the yummy meter, sending the badge across, presenting a recipe and offering the OK button. Each
 * test calls Start first, because the recipes already known have to be on disk before the app
 * exists. It then triggers one stage, steps a counted number of frames and compares positions,
 * texts, sprites and started sounds. The frame counts follow the panel's timings, usually with one
 * frame to spare, so changing a duration or kDt means recounting them.
 */
#include "icecream/ZeliGamePopInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/VAudioSystem.h"
#include "audio/VSfxManager.h"
#include "audio/VSound.h"
#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGamePopIngredCombo.h"
#include "icecream/ZeliGamePopNewRecipe.h"
#include "icecream/ZeliGamePopRecipeBook.h"
#include "icecream/ZeliGamePopStatus.h"
#include "icecream/ZeliGamePopYummyMeter.h"
#include "icecream/ZeliSystem.h"
#include "locale/VLocaleSystem.h"
#include "platform/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "support/PictureBytes.h"
#include "support/ScratchFolder.h"
#include "support/SoundFiles.h"

namespace {

using Platform::Node;
using Platform::Vec2;
using Tiko::IceCream::ZeliGameController;
using Tiko::IceCream::ZeliGamePopInfo;

/// Exact in binary: the panel's half-second slide is 16 frames.
constexpr float kDt = 1.0f / 32;
constexpr Vec2 kShow{0, 0};
constexpr Vec2 kHide{0, -700};
// The badge starts 900 units left of the middle and leaves to the same distance on the right,
// which is why a finished run is checked against -kBadgeStart.
constexpr float kBadgeStart = -900;

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// A headless game scene with the real controller and recipe system and the verdict panel on an
/// overlay canvas of 1136 x 640 pixels; twelve one-flavour recipes r01..r12 over "mango" and one of
/// mango with lemon, with a few of them known before the start.
class PopInfo : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        WriteFile(assets.Path() / "locale/en.json", R"({"lang":"en","texts":[
            {"key":"recipe_discovered","value":"New recipe!"},{"key":"recipe_exist","value":"Known!"},
            {"key":"recipe_name_combo","value":"Sunny Mix"}]})");
        // The clips last 30 seconds, while the longest test steps less than six, so a sound once
        // started can still be found among the voices when it is counted.
        for (const char* sfx : {"tap", "pop", "fill", "ding", "chime", "cheer", "sparkle", "jingle", "swish"})
            TestSupport::WriteWav(assets.Path() / "audio/sfx" / (std::string(sfx) + ".wav"), 8000, 1, 16,
                                  8000 * 30);
        for (const char* pic : {"ingreds_cream/mango", "ingreds_cream/lemon", "good", "fantastic"})
            WriteFile(assets.Path() / (std::string(pic) + ".png"), TestSupport::PngBytes(200, 100));
        auto device = std::make_unique<Platform::SimulatedAudioDevice>();
        // Audio takes ownership on the next line; this plain pointer is kept only to inspect the
        // voices and is valid until TearDown removes the device.
        _device = device.get();
        Platform::Audio::SetDevice(std::move(device));
    }
    void TearDown() override {
        // The scene is destroyed while the audio device and the resources still exist, since its
        // sound sources and images use them.
        app.reset();
        Platform::Audio::SetDevice(nullptr);
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
    }

    /// Starts with the first `known` recipes discovered.
    void Start(int known = 0) {
        std::string progress = R"({"ingreds":[],"recipes":[)";
        // A comma goes before each entry but the first. Start(2) lists r01 and r02 as unlocked and
        // no longer new; Start(0) leaves the list empty.
        for (int i = 1; i <= known; ++i)
            progress += (i > 1 ? "," : "") + std::string(R"({"id":")") + Id(i) +
                        R"(","isUnlocked":true,"isNew":false})";
        // Written before the app is created, so the saved progress is in place when the recipe
        // system comes up with the scene.
        WriteFile(data.Path() / "tikoRecipes.json", progress + "]}");
        app = std::make_unique<Platform::App>(Platform::AppSettings{
            .screenWidth = 1136, .screenHeight = 640, .dataDir = data.Path(), .assetDir = assets.Path()});
        app->Scenes().Register({"Game", [this](Platform::World& w) { Build(w); }});
        app->Scenes().LoadSceneNow("Game");
        Step();
    }
    // Pads to two digits, so 1 gives r01 and 11 gives r11. Being static, it can be called from the
    // lambdas in Build that capture nothing.
    static std::string Id(int i) { return (i < 10 ? "r0" : "r") + std::to_string(i); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app->Step(kDt);
    }
    // Fills the ingredient slot that is current in the controller. Choosing a second flavour
    // therefore needs CurSelectedCreamIngred moved on first.
    void Choose(const std::string& id) {
        Gc().SelectCreamIngred(id, Platform::Resources::LoadSprite("ingreds_cream/" + id));
    }
    Tiko::Food::TikoRecipeUnlockStatus Unlock(const std::vector<std::string>& ids) {
        auto stat = Recipes().TryUnlockRecipe(ids);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one. The empty status below lets the test go on after the recorded failure.
        EXPECT_TRUE(stat.has_value());
        return stat ? *stat : Tiko::Food::TikoRecipeUnlockStatus({});
    }
    void TapOk() {
        // Corners 0 and 2 lie diagonally opposite, so their average is the button's centre
        // wherever it is at that moment, even part way through its rise.
        const auto c = Pop().btnOk->GetNode().Rect()->WorldCorners();
        const Vec2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        app->QueuePointerDown(0, at);
        app->QueuePointerUp(0, at);
        // Press and release are both handled in this one frame, so every tap also moves the
        // animations on by a frame.
        Step();
    }
    int Played(const std::string& name) const {
        const auto voices = _device->Voices();
        return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& v) {
            // Matches by substring, which works because none of the clip names used here contains
            // another. Entries with id 0 are not counted.
            return v.id != 0 && v.clip.find(name) != std::string::npos;
        }));
    }

    ZeliGameController& Gc() const { return *app->GetWorld().FindComponent<ZeliGameController>(); }
    // The panel is inactive until it is shown, so the search has to include inactive nodes.
    ZeliGamePopInfo& Pop() const { return *app->GetWorld().FindComponent<ZeliGamePopInfo>(true); }
    Tiko::Food::TikoFoodRecipeSystem& Recipes() const {
        return *Velto::VEngine::Instance()->GetSystem<Tiko::Food::TikoFoodRecipeSystem>();
    }
    Platform::CanvasGroup& Banner() const { return *Pop().newRecipe->cgBannerNewRecipe; }
    Platform::Text& Count() const { return *Pop().newRecipe->recipeBook->txtCount; }
    Platform::Image& Thumb(int i) const { return *Pop().combo->imgThumbnails[static_cast<std::size_t>(i)]; }

    TestSupport::ScratchFolder assets;
    TestSupport::ScratchFolder data;
    std::unique_ptr<Platform::App> app;
    Vec2 bannerHome{0, 200};

  private:
    static Node& Rect(Node& parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
        Node& node = parent.CreateChild(name);
        auto& rect = node.AddComponent<Platform::UIRect>();
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(pos);
        return node;
    }
    static Platform::Image& Img(Node& parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
        return Rect(parent, name, size, pos).AddComponent<Platform::Image>();
    }
    static Platform::Text& Txt(Node& parent, const std::string& name, Vec2 size, Vec2 pos = {}) {
        return Rect(parent, name, size, pos).AddComponent<Platform::Text>();
    }

    void BuildPanel(Node& hud) {
        // Built active and at its shown position; the tests expect it to be inactive by the time
        // Start returns.
        Node& panel = Rect(hud, "PopInfo", {760, 560}, kShow);
        auto& pop = panel.AddComponent<ZeliGamePopInfo>();
        pop.showPos = kShow;
        pop.hidePos = kHide;
        pop.sfxStartFill = "fill";
        pop.sfxEndFill = "ding";
        pop.sfxGood = "chime";
        pop.sfxFantastic = "cheer";
        pop.sfxShowTitle = "sparkle";
        pop.sfxShowDesc = "swish";
        pop.sfxNewRecipe = "jingle";
        pop.txtTitle = &Txt(panel, "Title", {600, 60}, {0, 220});
        pop.txtTitle->GetNode().SetActive(false);

        Node& comboNode = Rect(panel, "Combo", {600, 150}, {0, 100});
        auto& combo = comboNode.AddComponent<Tiko::IceCream::ZeliGamePopIngredCombo>();
        // The pair sits 130 units either side of the middle. With a single flavour the first
        // thumbnail has to move to 0 and the second has to disappear.
        combo.imgThumbnails = {&Img(comboNode, "Thumb1", {140, 140}, {-130, 0}),
                               &Img(comboNode, "Thumb2", {140, 140}, {130, 0})};
        combo.imgPlus = &Img(comboNode, "Plus", {60, 60});
        pop.combo = &combo;

        Node& meterNode = Rect(panel, "Meter", {560, 60}, {0, -40});
        auto& meter = meterNode.AddComponent<Tiko::IceCream::ZeliGamePopYummyMeter>();
        meter.imgBar = &Img(meterNode, "Bar", {540, 50});
        // The tests read the meter's level from fillAmount, which belongs to the filled image
        // type.
        meter.imgBar->type = Platform::ImageType::Filled;
        meterNode.SetActive(false);
        pop.yummyMeter = &meter;

        Node& recipeNode = Rect(panel, "NewRecipe", {700, 300}, {0, -60});
        auto& recipe = recipeNode.AddComponent<Tiko::IceCream::ZeliGamePopNewRecipe>();
        recipe.txtDesc = &Txt(recipeNode, "Name", {600, 60});
        Node& banner = Rect(recipeNode, "Banner", {300, 80}, bannerHome);
        recipe.cgBannerNewRecipe = &banner.AddComponent<Platform::CanvasGroup>();
        Node& bookNode = Rect(recipeNode, "Book", {120, 120}, {260, -60});
        auto& book = bookNode.AddComponent<Tiko::IceCream::ZeliGamePopRecipeBook>();
        book.cgBook = &bookNode.AddComponent<Platform::CanvasGroup>();
        // The panel and the book share one banner group: the same object is faded out over the
        // book and later brought back to its place.
        book.cgBannerNewRecipe = recipe.cgBannerNewRecipe;
        book.txtCount = &Txt(bookNode, "Count", {120, 40}, {0, -80});
        bookNode.SetActive(false);
        recipe.recipeBook = &book;
        recipeNode.SetActive(false);
        pop.newRecipe = &recipe;

        Node& statusNode = Rect(panel, "Status", {300, 300}, {kBadgeStart, 20});
        auto& status = statusNode.AddComponent<Tiko::IceCream::ZeliGamePopStatus>();
        status.imgStatus = &statusNode.AddComponent<Platform::Image>();
        // These pictures are written in SetUp, which has to happen before the scene is built.
        status.sprGood = Platform::Resources::LoadSprite("good");
        status.sprFantastic = Platform::Resources::LoadSprite("fantastic");
        statusNode.SetActive(false);
        pop.status = &status;

        Node& ok = Img(panel, "BtnOk", {120, 120}, {0, -220}).GetNode();
        pop.btnOk = &ok.AddComponent<Platform::Button>();
        ok.SetActive(false);
    }

    void Build(Platform::World& w) {
        auto& engine = w.CreateRoot("Engine").AddComponent<Velto::VEngine>();
        engine.m_systemTemplates = {
            {"Locale", [](Node& n) { n.AddComponent<Velto::VLocaleSystem>(); }},
            {"Audio",
             [](Node& n) {
                 n.AddComponent<Velto::Audio::VAudioSystem>();
                 n.CreateChild("Sfx").AddComponent<Velto::Audio::VSfxManager>().soundTemplate = {
                     "Sound", [](Node& s) {
                         s.AddComponent<Platform::AudioSource>();
                         s.AddComponent<Velto::Audio::VSound>();
                     }};
             }},
            {"Game", [](Node& n) { n.AddComponent<Tiko::IceCream::ZeliSystem>(); }},
            {"Recipes", [](Node& n) {
                 auto& recipes = n.AddComponent<Tiko::Food::TikoFoodRecipeSystem>();
                 recipes.ingreds = {{"mango", "Mango", 0}, {"lemon", "Lemon", 0}};
                 // Eleven recipes, r01 to r11, need mango alone. With the mango and lemon one
                 // added below they make twelve, the total shown in the book's count.
                 for (int i = 1; i <= 11; ++i)
                     recipes.combos.push_back({Id(i), "Recipe " + Id(i), {"mango"}});
                 recipes.combos.push_back({"combo", "Mango Lemon", {"mango", "lemon"}});
             }}};
        Node& hud = w.CreateRoot("Hud");
        hud.AddComponent<Platform::Canvas>();
        hud.AddComponent<Platform::CanvasScaler>();
        BuildPanel(hud);
        Node& controllerNode = w.CreateRoot("Controller");
        auto& gc = controllerNode.AddComponent<ZeliGameController>();
        gc.rootObjects = {hud.Ref()};
        w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>().m_sceneControllerObjs = {
            controllerNode.Ref()};
    }

    Platform::SimulatedAudioDevice* _device = nullptr;
};

TEST_F(PopInfo, OneFlavourSitsAloneInTheMiddleAndThreeQuartersIsGood) {
    Start();
    Choose("mango");
    ASSERT_FALSE(Pop().GetNode().ActiveSelf());
    bool done = false;
    // 0.75 falls in the range that earns the good badge; the next test covers a full meter, which
    // earns the fantastic one.
    Pop().ShowYummyMeter(0.75f, [&] { done = true; });
    // Sixteen frames of sliding and one more for what follows it, so the fill sound has begun but
    // the meter is not yet full.
    Step(17);
    EXPECT_EQ(Pop().GetNode().Rect()->AnchoredPosition(), kShow);
    EXPECT_TRUE(Thumb(0).GetNode().ActiveSelf());
    EXPECT_EQ(Thumb(0).GetNode().Rect()->AnchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(Thumb(0).sprite, Gc().SelectedCreamIngreds[0].Sprite);
    EXPECT_FALSE(Thumb(1).GetNode().ActiveSelf());
    EXPECT_FALSE(Pop().combo->imgPlus->GetNode().ActiveSelf());
    EXPECT_EQ(Played("fill"), 1);

    Step(48);  // 1.5 s of filling
    EXPECT_FLOAT_EQ(Pop().yummyMeter->imgBar->fillAmount, 0.75f);
    EXPECT_EQ(Played("ding"), 1);
    EXPECT_EQ(Played("chime"), 1);
    EXPECT_EQ(Played("cheer"), 0);
    Platform::Node& badge = Pop().status->GetNode();
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_EQ(Pop().status->imgStatus->sprite, Pop().status->sprGood);

    Step(16);  // in the middle, resting
    EXPECT_FLOAT_EQ(badge.LocalPosition().x, 0);
    // The badge is only resting in the middle, and the callback must wait until it has left.
    EXPECT_FALSE(done);
    Step(64 + 17);  // the rest and the way out
    EXPECT_TRUE(done);
    EXPECT_FALSE(badge.ActiveSelf());
    EXPECT_FLOAT_EQ(badge.LocalPosition().x, -kBadgeStart);
    EXPECT_TRUE(Pop().yummyMeter->GetNode().ActiveSelf());
}

TEST_F(PopInfo, TwoFlavoursAndAFullMeterAreFantastic) {
    Start();
    Choose("mango");
    // Slots are numbered from 1 here but stored from 0, so moving to slot 2 makes lemon land in
    // SelectedCreamIngreds[1].
    Gc().CurSelectedCreamIngred.Next(2);
    Choose("lemon");
    Pop().ShowYummyMeter(1);
    // The slide in and the 1.5 seconds of filling in one go, 65 frames, which is just enough for
    // the verdict sound and badge.
    Step(17 + 48);
    EXPECT_TRUE(Thumb(0).GetNode().ActiveSelf());
    EXPECT_TRUE(Thumb(1).GetNode().ActiveSelf());
    EXPECT_EQ(Thumb(1).sprite, Gc().SelectedCreamIngreds[1].Sprite);
    EXPECT_TRUE(Pop().combo->imgPlus->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(Pop().yummyMeter->imgBar->fillAmount, 1);
    EXPECT_EQ(Played("cheer"), 1);
    EXPECT_EQ(Played("chime"), 0);
    EXPECT_EQ(Pop().status->imgStatus->sprite, Pop().status->sprFantastic);
}

TEST_F(PopInfo, AKnownRecipeShowsItsNameAndTitleWithoutBookOrBanner) {
    // With all eleven mango recipes known, mango alone has nothing left to discover, so the status
    // cannot be new.
    Start(11);
    const auto stat = Unlock({"mango"});
    ASSERT_FALSE(stat.IsNew);
    Pop().Show(true);
    Step(17);
    bool done = false;
    Pop().ShowRecipeInfo(stat, [&] { done = true; });
    EXPECT_FALSE(Pop().yummyMeter->GetNode().ActiveSelf());
    // The locale file has no text for r01, so the recipe's own name, Recipe r01, is shown in
    // capitals.
    EXPECT_EQ(Pop().newRecipe->txtDesc->text, "RECIPE R01");
    EXPECT_FALSE(Banner().GetNode().ActiveSelf());
    EXPECT_FALSE(Pop().newRecipe->recipeBook->GetNode().ActiveSelf());
    Step(17);
    EXPECT_EQ(Pop().txtTitle->text, "Known!");
    EXPECT_FLOAT_EQ(Pop().txtTitle->color.a, 1);
    EXPECT_EQ(Played("sparkle"), 1);
    EXPECT_FALSE(done);
    // The callback comes only after the title has stood for a while: it was still unset 17 frames
    // in and must be set by frame 50.
    Step(33);
    EXPECT_TRUE(done);
    EXPECT_EQ(Played("swish"), 1);
    EXPECT_EQ(Played("jingle"), 0);
}

TEST_F(PopInfo, ANewRecipeFliesItsBannerIntoTheBookWhoseCountTicksUp) {
    Start(3);
    // Given in the opposite order to the recipe's own list, so the match must not depend on which
    // flavour was chosen first.
    const auto stat = Unlock({"lemon", "mango"});
    ASSERT_TRUE(stat.IsNew);
    Pop().Show(true);
    Step(17);
    // Taken before the flight starts, as the banner has to return to this height after visiting
    // the book.
    const Platform::Vec3 home = Banner().GetNode().Position();
    bool done = false;
    Pop().ShowRecipeInfo(stat, [&] { done = true; });
    // For this recipe the locale file does have a name, Sunny Mix, and it takes the place of the
    // built-in Mango Lemon.
    EXPECT_EQ(Pop().newRecipe->txtDesc->text, "SUNNY MIX");
    EXPECT_TRUE(Banner().GetNode().ActiveSelf());
    // The fourth recipe is already unlocked at this point, but the book must open on the old
    // number so that the count can be seen to change.
    EXPECT_EQ(Count().text, "3/12");

    Step(33);  // the flight, and into the pulse
    EXPECT_FLOAT_EQ(Banner().alpha, 0);
    EXPECT_NEAR(Banner().GetNode().Position().x, Count().GetNode().Position().x, 0.01f);
    EXPECT_FLOAT_EQ(Banner().GetNode().LocalScale().x, 0.5f);
    // The banner has arrived but the number has not moved yet; it changes during the pulse, within
    // the next eight frames.
    EXPECT_EQ(Count().text, "3/12");
    Step(8);
    EXPECT_EQ(Count().text, "4/12");
    EXPECT_EQ(Played("jingle"), 1);

    Step(48 + 11 + 11);  // the book waits and fades, the banner comes back
    EXPECT_FLOAT_EQ(Pop().newRecipe->recipeBook->cgBook->alpha, 0);
    EXPECT_FLOAT_EQ(Banner().alpha, 1);
    EXPECT_NEAR(Banner().GetNode().Position().y, home.y, 0.01f);
    EXPECT_FLOAT_EQ(Banner().GetNode().LocalScale().x, 1);
    Step(17 + 33);
    EXPECT_EQ(Pop().txtTitle->text, "New recipe!");
    EXPECT_TRUE(done);
}

TEST_F(PopInfo, OkRisesAndAnswersOnce) {
    Start();
    Pop().Show(true);
    Step(17);
    int taps = 0;
    const Platform::Vec3 target = Pop().btnOk->GetNode().Position();
    Pop().ShowOk([&] { ++taps; });
    EXPECT_EQ(Played("pop"), 1);
    EXPECT_TRUE(Pop().btnOk->GetNode().ActiveSelf());
    // The button becomes visible one world unit below its final place and rises from there.
    EXPECT_FLOAT_EQ(Pop().btnOk->GetNode().Position().y, target.y - 1);
    TapOk();  // not armed while rising
    EXPECT_EQ(taps, 0);
    // The early tap already used one frame, so the rise has had 17 frames in all when the position
    // is checked.
    Step(16);
    EXPECT_FLOAT_EQ(Pop().btnOk->GetNode().Position().y, target.y);
    TapOk();
    // The first accepted tap uses up the answer, so this one must neither call back nor play the
    // tap sound again.
    TapOk();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(Played("tap"), 1);
}

TEST_F(PopInfo, SlidesOutAndEndsInactive) {
    Start();
    Pop().Show(true);
    Step(17);
    bool out = false;
    Pop().Show(false, [&] { out = true; });
    // Half of the 16-frame slide: the panel must stay active while it is still moving.
    Step(8);
    EXPECT_TRUE(Pop().GetNode().ActiveSelf());
    // Frame 17 in total, one past the end of the slide, when the panel is switched off and the
    // callback has run.
    Step(9);
    EXPECT_TRUE(out);
    EXPECT_FALSE(Pop().GetNode().ActiveSelf());
    EXPECT_EQ(Pop().GetNode().Rect()->AnchoredPosition(), kHide);
}

}  // namespace
