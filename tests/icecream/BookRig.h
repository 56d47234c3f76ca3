/*
 * Runs a real recipe book without a display, so tests can open it, move time on and look at its
 * rows, page label and sounds. SetUp prepares files and a simulated audio device, but no app
 * exists until a test calls Start, which stores the setup, writes any progress file and loads a
 * scene built from engine templates. Those templates read the stored setup while the scene is
 * built, so changing it afterwards has no effect on objects already made. Time moves only through
 * Step, and the accessors look things up through the engine singleton, so they need a started app
 * that TearDown has not yet destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/VAudioSystem.h"
#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "audio/VSound.h"
#include "core/VEngine.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/ZeliHudHelp.h"
#include "icecream/ZeliHudHelpPageOne.h"
#include "icecream/ZeliHudHelpPageTwo.h"
#include "icecream/ZeliRecipeBook.h"
#include "icecream/ZeliRecipeBookItem.h"
#include "icecream/ZeliSystem.h"
#include "locale/TikoLocaleText.h"
#include "locale/VLocaleSystem.h"
#include "platform/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "support/PictureBytes.h"
#include "support/ScratchFolder.h"
#include "support/SoundFiles.h"

namespace BookTest {

using Platform::Node;
using Tiko::IceCream::ZeliHudHelp;
using Tiko::IceCream::ZeliRecipeBook;
using Tiko::IceCream::ZeliRecipeBookItem;

/// Exact in binary: the 0.3 s fade is over after three frames, the 0.5 s pops after four.
constexpr float kDt = 0.125f;
/// Effects long enough to still be playing when a test counts them.
constexpr float kClipSeconds = 30;

// A file that can't be opened gives a marker text instead of an empty string, so a comparison
// tells a missing file from an empty one. Binary mode keeps line endings as they are on disk.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "<no file>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates missing parent folders and replaces an existing file. The stream is a temporary that
// closes at the end of its statement, so the bytes are written out before the function returns.
inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// What the rig's engine starts with.
struct BookSetup {
    // Copied with the combos into the recipe system when its template runs, so a test has to fill
    // them in before Start.
    std::vector<Tiko::Food::TikoRecipeIngredModel> ingreds;
    std::vector<Tiko::Food::TikoRecipeModel> combos;
    /// Progress file written before the start; empty: none.
    std::string progress;
    /// Sound names of the help's picture page, one per picture.
    std::vector<std::string> pictureSounds{"pop", "chime", "sparkle"};
};

/// A headless app whose engine carries the real locale, audio, game and recipe systems and the recipe
/// book with a plain layout: rows 100 units high with two icon views, a page indicator, and a help
/// panel with a picture page (three pictures) and a fading page. Assets and saves live in scratch
/// folders.
class BookRig : public ::testing::Test {
  protected:
    void SetUp() override {
        // Global to the process, which is why TearDown switches it back on for the tests that
        // follow.
        Platform::Log::SetEcho(false);
        WriteFile(assets.Path() / "locale/en.json",
                  R"({"lang":"en","texts":[{"key":"book_title","value":"Recipe Book"}]})");
        // Each clip holds 8000 * 30 = 240000 samples at 8000 a second. Played relies on this
        // length: it counts voices that still exist.
        for (const char* sfx : {"tap", "pop", "chime", "sparkle"})
            TestSupport::WriteWav(assets.Path() / "audio/sfx" / (std::string(sfx) + ".wav"), 8000, 1, 16,
                                  static_cast<int>(8000 * kClipSeconds));
        // The same three ids as the ingredients in Recipes(n); an ingredient added there needs its
        // picture here.
        for (const char* id : {"mango", "lemon", "mint"})
            WriteFile(assets.Path() / "ingreds_cream" / (std::string(id) + ".png"),
                      TestSupport::PngBytes(120, 80));
        auto device = std::make_unique<Platform::SimulatedAudioDevice>();
        // The raw pointer has to be taken before the move, which leaves `device` empty. It does
        // not own the device; Played reads the voices through it.
        _device = device.get();
        Platform::Audio::SetDevice(std::move(device));
    }

    // The app goes first, so its components are destroyed while the audio device and the loaded
    // resources still exist. After this `_device` must not be used.
    void TearDown() override {
        app.reset();
        Platform::Audio::SetDevice(nullptr);
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
    }

    /// A catalogue of n one-ingredient recipes "r01".."rNN" over the ingredient "mango".
    static BookSetup Recipes(int n) {
        BookSetup s;
        s.ingreds = {{"mango", "Mango", 0}, {"lemon", "Lemon", 0}, {"mint", "Mint", 0}};
        // Every recipe uses mango, so lemon and mint are in the catalogue without belonging to any
        // recipe. With n = 0 the loop adds nothing and the book has no recipes.
        for (int i = 1; i <= n; ++i) s.combos.push_back({Id(i), "Recipe " + std::to_string(i), {"mango"}});
        return s;
    }
    // Pads to two digits: 7 gives "r07" and 12 gives "r12", so up to 99 the ids sort as text in
    // number order.
    static std::string Id(int i) { return (i < 10 ? "r0" : "r") + std::to_string(i); }
    /// A progress file in which these recipes are discovered, new or not.
    static std::string Progress(const std::vector<std::pair<std::string, bool>>& recipes) {
        // A comma goes before each entry but the first, so an empty list still gives valid JSON.
        // {"r01", true} becomes {"id":"r01","isUnlocked":true,"isNew":true}. Ids are inserted
        // without escaping and must not contain quotes or backslashes.
        std::string out = R"({"ingreds":[],"recipes":[)";
        for (std::size_t i = 0; i < recipes.size(); ++i)
            out += (i ? "," : "") + std::string(R"({"id":")") + recipes[i].first +
                   R"(","isUnlocked":true,"isNew":)" + (recipes[i].second ? "true" : "false") + "}";
        return out + "]}";
    }

    void Start(BookSetup setup) {
        // Has to come before the scene is loaded, because the builders read `_setup` through
        // `this` and not the parameter.
        _setup = std::move(setup);
        // Written before the app exists, so the progress is on disk by the time the recipe system
        // is created.
        if (!_setup.progress.empty()) WriteFile(data.Path() / "tikoRecipes.json", _setup.progress);
        app = std::make_unique<Platform::App>(
            Platform::AppSettings{.dataDir = data.Path(), .assetDir = assets.Path()});
        app->Scenes().Register({"Menu", [this](Platform::World& w) { BuildEngine(w); }});
        app->Scenes().LoadSceneNow("Menu");
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app->Step(kDt);
    }
    /// Opens the book and lets the fade end.
    void Open() {
        Book().Show(true);
        // Two frames would make 0.25 s, short of the 0.3 s fade; three make 0.375 s. The assertion
        // below leaves only this helper when it fails, so the test body still runs on.
        Step(3);
        ASSERT_FALSE(Book().IsAnimating());
    }
    void Close() {
        Book().Show(false);
        Step(3);
        ASSERT_FALSE(Book().IsAnimating());
    }

    Velto::VEngine& Engine() const { return *Velto::VEngine::Instance(); }
    ZeliRecipeBook& Book() const { return *Engine().GetSystem<ZeliRecipeBook>(); }
    ZeliHudHelp& Help() const { return *Book().helpPanel; }
    // Without an argument this is the running system; Recipes(n) above only makes a setup for
    // Start.
    Tiko::Food::TikoFoodRecipeSystem& Recipes() const {
        return *Engine().GetSystem<Tiko::Food::TikoFoodRecipeSystem>();
    }
    std::string PageText() const { return Book().txtProgress->text; }

    /// The rows shown, top to bottom.
    std::vector<ZeliRecipeBookItem*> ShownRows() const {
        // Rows that are switched off stay in Items(), so they are filtered out here; the order is
        // that of Items().
        std::vector<ZeliRecipeBookItem*> out;
        for (ZeliRecipeBookItem* row : Book().Items())
            if (row->GetNode().ActiveSelf()) out.push_back(row);
        return out;
    }
    /// How many times each effect was started (every clip outlasts the test).
    int Played(const std::string& name) const {
        // Matches part of the clip's name, so a new effect whose name contains another's would be
        // counted for both. Two pops and one tap give 2 for "pop".
        const auto voices = _device->Voices();
        return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& v) {
            return v.id != 0 && v.clip.find(name) != std::string::npos;
        }));
    }

    // Both folders are declared before the app, so they are destroyed after it.
    TestSupport::ScratchFolder assets;
    TestSupport::ScratchFolder data;
    std::unique_ptr<Platform::App> app;

  private:
    static Node& AddRect(Node& parent, const std::string& name, Platform::Vec2 size,
                         Platform::Vec2 pos = {}) {
        Node& node = parent.CreateChild(name);
        auto& rect = node.AddComponent<Platform::UIRect>();
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(pos);
        return node;
    }

    // Static, because the book keeps it as its row template and it needs nothing from the rig. The
    // rows' parent is 600 units high, six times the height of a row.
    static void BuildRow(Node& row) {
        row.AddComponent<Platform::UIRect>().sizeDelta = {700, 100};
        auto& item = row.AddComponent<ZeliRecipeBookItem>();
        item.txtTitle = &AddRect(row, "Title", {300, 90}).AddComponent<Platform::Text>();
        for (int i = 0; i < 2; ++i) {
            // The two icons sit at x = 60 and x = 210. The picture is a child of the frame, but
            // the name below hangs on the row itself, so hiding a frame would leave its name
            // visible.
            Node& frame = AddRect(row, "Icon" + std::to_string(i), {80, 80}, {60.0f + 150 * i, 10});
            ZeliRecipeBookItem::IconView view;
            view.img = &AddRect(frame, "Picture", {60, 60}).AddComponent<Platform::Image>();
            view.txt = &AddRect(row, "Name" + std::to_string(i), {140, 26}, {60.0f + 150 * i, -36})
                            .AddComponent<Platform::Text>();
            item.icons.push_back(view);
        }
        item.imgTick = &AddRect(row, "Tick", {64, 64}, {310, 0}).AddComponent<Platform::Image>();
        item.bgNew = &AddRect(row, "New", {710, 110}).AddComponent<Platform::Image>();
    }

    // Components are added first and their fields wired afterwards, so the book and the help can't
    // find these references in their constructors.
    void BuildBook(Node& node) {
        node.AddComponent<Platform::Canvas>().sortingOrder = 50;
        node.AddComponent<Platform::CanvasScaler>();
        auto& book = node.AddComponent<ZeliRecipeBook>();
        book.canvasGroup = &node.AddComponent<Platform::CanvasGroup>();
        Node& group = node.CreateChild("Book");
        group.AddComponent<Platform::UIRect>().Stretch();
        book.bookGroup = &group;
        Node& title = AddRect(group, "Title", {400, 60}, {0, 280});
        title.AddComponent<Platform::Text>();
        // Has to equal the key in the en.json that SetUp writes.
        title.AddComponent<Tiko::TikoLocaleText>().id = "book_title";
        book.parentItem = &AddRect(group, "Rows", {700, 600});
        book.templateItem = {"Row", BuildRow};
        book.txtProgress = &AddRect(group, "Page", {100, 40}, {0, -300}).AddComponent<Platform::Text>();
        book.nodeEmpty = &AddRect(group, "Empty", {400, 60});

        Node& helpNode = AddRect(node, "Help", {800, 600});
        auto& help = helpNode.AddComponent<ZeliHudHelp>();
        help.txtPage = &AddRect(helpNode, "Page", {100, 40}, {0, -280}).AddComponent<Platform::Text>();
        Node& one = AddRect(helpNode, "PageOne", {800, 500});
        auto& pictures = one.AddComponent<Tiko::IceCream::ZeliHudHelpPageOne>();
        for (int i = 0; i < 3; ++i)
            pictures.animImgs.push_back(
                &AddRect(one, "Picture" + std::to_string(i), {200, 200}).AddComponent<Platform::Image>());
        // One sound for each of the three pictures by default; a test can pass a list of another
        // length through the setup.
        pictures.sfxAnimShow = _setup.pictureSounds;
        Node& two = AddRect(helpNode, "PageTwo", {800, 500});
        auto& fading = two.AddComponent<Tiko::IceCream::ZeliHudHelpPageTwo>();
        fading.cg = &two.AddComponent<Platform::CanvasGroup>();
        help.pages = {&pictures, &fading};
        // Both pages and the panel start hidden, after their components are in place.
        one.SetActive(false);
        two.SetActive(false);
        helpNode.SetActive(false);
        book.helpPanel = &help;
    }

    void BuildEngine(Platform::World& w) {
        auto& engine = w.CreateRoot("Engine").AddComponent<Velto::VEngine>();
        // The builders are only stored here and run when the engine makes its systems. Those that
        // need the setup capture `this`, so the fixture has to outlive the app.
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
            {"Recipes",
             [this](Node& n) {
                 auto& recipes = n.AddComponent<Tiko::Food::TikoFoodRecipeSystem>();
                 recipes.ingreds = _setup.ingreds;
                 recipes.combos = _setup.combos;
             }},
            {"RecipeBook", [this](Node& n) { BuildBook(n); }}};
    }

    BookSetup _setup;
    Platform::SimulatedAudioDevice* _device = nullptr;
};

}  // namespace BookTest
