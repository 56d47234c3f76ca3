/*
 * Drives the game's settings through a headless app and checks what the player would see, hear and
 * find in settings.json afterwards. The fixture writes the assets and installs a simulated audio
 * device, but builds no app, so a test can put a settings file in place before it calls Start.
 * Input goes in as finger taps on nodes, time advances in fixed frames, and results are read from
 * the UI nodes, the voices of the device and the exact bytes on disk. The data folder outlives the
 * app within a test, which makes a second Start the player's next run. Parameterised suites repeat
 * one scenario for both switches, for several damaged files and for two ways of leaving the app.
 */
#include "locale/TikoSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ISettingsProvider.h"
#include "audio/TikoSceneSfxManager.h"
#include "audio/VAudioSystem.h"
#include "audio/VBgmManager.h"
#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "audio/VSound.h"
#include "core/JsonDataSerializer.h"
#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "locale/TikoSettingsBtnLanguage.h"
#include "locale/TikoSettingsView.h"
#include "locale/VLocaleSystem.h"
#include "locale/ZeliSettings.h"
#include "locale/ZeliSettingsTemplate.h"
#include "platform/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "support/PictureBytes.h"
#include "support/ScratchFolder.h"
#include "support/SoundFiles.h"

namespace {

namespace fs = std::filesystem;
using Platform::Node;
using Platform::Vec2;
using Tiko::TikoSettingsView;
using Tiko::IceCream::ZeliSettings;

/// Exact in binary: three frames (0.375 s) see the 0.3 s panel motion through.
constexpr float kDt = 0.125f;
constexpr int kRate = 8000;
// Compared with the file byte for byte, so the member order and the absence of spaces are part of
// what the tests demand of a save.
const char* const kDefaults = R"({"sfxOn":true,"bgmOn":true,"lang":"en"})";
// Ticked walks this list, so its results come in this order, and a language added by a single test
// is not looked at there.
const std::vector<std::string> kCodes = {"en", "fr", "es", "de", "it"};

// Reads in binary so that damaged or non-UTF-8 content is compared unchanged. A missing file gives
// a marker text, which keeps it distinct from a file that exists but is empty.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "<no file>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the app
// can read the whole file straight afterwards.
void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// A headless app with the game's real locale, audio and settings systems (the settings from the very
/// template the game uses), the scenes "Menu" and "Game" and a few oddly named ones, assets written to a
/// scratch folder and save files in another.
class TikoSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Tests with damaged files are expected to log, so echoing is off for the duration of a
        // test and TearDown turns it on again.
        Platform::Log::SetEcho(false);
        const std::pair<const char*, const char*> titles[] = {{"en", "Settings"},
                                                              {"fr", "Réglages"},
                                                              {"es", "Ajustes"},
                                                              {"de", "Einstellungen"},
                                                              {"it", "Impostazioni"}};
        for (auto [code, title] : titles)
            WriteFile(assets.Path() / "locale" / (std::string(code) + ".json"),
                      std::string(R"({"lang":")") + code + R"(","texts":[{"key":"settings_title","value":")" +
                          title + R"("}]})");
        WriteClip("audio/sfx/tap", 0.25f);
        WriteClip("audio/bgm/menu", 2.0f);
        WriteClip("audio/bgm/game", 2.0f);
        for (std::string sprite :
             {"btn_settings", "btn_close", "btn_sound_on", "btn_sound_off", "btn_music_on", "btn_music_off",
              "btn_privacy", "privacy_shield", "panel_settings"})
            WriteFile(assets.Path() / "ui/hud" / (sprite + ".png"), TestSupport::PngBytes(240, 240));
        for (const std::string& code : kCodes)
            WriteFile(assets.Path() / "ui/hud" / ("flag_" + code + ".png"), TestSupport::PngBytes(200, 200));
        // The plain pointer is taken before the move gives the device away. It is what VolumeOf
        // and Sounding read, and it must not be used once TearDown has replaced the device.
        auto device = std::make_unique<Platform::SimulatedAudioDevice>();
        _device = device.get();
        Platform::Audio::SetDevice(std::move(device));
    }

    void TearDown() override {
        // The app goes first, while the audio device and the loaded resources that its nodes may
        // still refer to exist.
        app.reset();
        Platform::Audio::SetDevice(nullptr);
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
    }

    /// A new run of the game: a fresh app that loads `first` and runs one frame.
    void Start(const std::string& first = "Menu") {
        // The old app has to be gone before the new one is built: make_unique would otherwise
        // construct the second while the first still lives, and the ending run could save after
        // the new one had read the file. Neither folder is cleared, so settings carry over.
        app.reset();
        app = std::make_unique<Platform::App>(
            Platform::AppSettings{.dataDir = data.Path(), .assetDir = assets.Path()});
        // "GAME " differs from "Game" in case and a trailing space, and "Gameplay" merely begins
        // with it; together they show how scene names are compared. All four are built alike.
        for (std::string name : {"Menu", "Game", "GAME ", "Gameplay"})
            app->Scenes().Register({name, BuildScene});
        app->Scenes().LoadSceneNow(first);
        // Without this frame the scene would be loaded but not yet started, and the saved settings
        // would not have reached the audio and the UI.
        Step();
    }

    void Load(const std::string& scene) {
        app->Scenes().LoadScene(scene);
        Step(2);  // loaded at the end of the first frame, started in the second
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app->Step(kDt);
    }

    // These accessors look the object up through the current engine at each call. A reference
    // taken from them belongs to one run and must not be kept across Start.
    ZeliSettings& Settings() { return *Velto::VEngine::Instance()->GetSystem<ZeliSettings>(); }
    TikoSettingsView& View() { return *Settings().view; }
    Velto::VLocaleSystem& Locale() { return *Velto::VEngine::Instance()->GetSystem<Velto::VLocaleSystem>(); }
    Velto::Audio::VSfxManager& Sfx() { return *Velto::VCoreExt::GetSfxManager(*Velto::VEngine::Instance()); }
    Velto::Audio::VBgmManager& Bgm() { return *Velto::VCoreExt::GetBgmManager(*Velto::VEngine::Instance()); }

    /// A node of the settings UI, by its path under the settings system.
    Node& Ui(const std::string& path) {
        // Hidden nodes are found too, which the tests rely on when they inspect the closed panel.
        // A wrong path is recorded as a failure, and the engine's node is returned so that the
        // caller still has a valid reference.
        Node* node = Velto::VEngine::Instance()->GetNode().Find("ZeliSettings/" + path);
        if (!node) ADD_FAILURE() << "no settings node " << path;
        return node ? *node : Velto::VEngine::Instance()->GetNode();
    }

    /// A finger down and up on the middle of a node, as the player taps it.
    void Tap(const std::string& path) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 40) and
        // (300, 120) give (200, 80). The touch goes through the event system by position, so
        // whatever lies on top at that point receives it. Its effects are there at once, without a
        // Step.
        const auto corners = Ui(path).Rect()->WorldCorners();
        const Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        app->Events().PointerDown(1, centre);
        app->Events().PointerUp(1, centre);
    }
    void OpenPanel() {
        Tap("BtnSettings");
        // Three frames are 0.375 s, longer than the panel's motion and also longer than the 0.25 s
        // tap clip, so the panel is at rest and the opening tap is silent when this returns.
        Step(3);
        // A failed ASSERT leaves only this helper, not the test that called it; the later checks
        // of the test still run.
        ASSERT_TRUE(Ui("Panel").ActiveSelf());
        ASSERT_FALSE(View().IsAnimating());
    }
    void ClosePanel() {
        Tap("Panel/Board/BtnClose");
        // The settings are written when the panel has gone, so the file may be compared only after
        // these frames.
        Step(3);
        ASSERT_FALSE(Ui("Panel").ActiveSelf());
    }

    // Gives the sprite's resource name, which is its path under the assets without the extension,
    // such as "ui/hud/btn_sound_on".
    std::string Shown(const std::string& path) {
        auto* image = Ui(path).GetComponent<Platform::Image>();
        return image && image->sprite ? image->sprite->name : "<no picture>";
    }
    std::string Title() { return Ui("Panel/Board/Title").GetComponent<Platform::Text>()->text; }
    /// The languages whose flag is ticked.
    std::vector<std::string> Ticked() {
        // The tick is read from the image's own enabled state, not from whether it is visible in
        // the hierarchy, so this also works while the panel is hidden.
        std::vector<std::string> out;
        for (const std::string& code : kCodes)
            if (Ui("Panel/Board/Flag_" + code + "/Check").GetComponent<Platform::Image>()->IsEnabled())
                out.push_back(code);
        return out;
    }

    fs::path SettingsFile() const { return data.Path() / "settings.json"; }
    std::string SavedText() const { return ReadFile(SettingsFile()); }
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data.Path()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order; sorting makes the list comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    /// Loudness of the first voice playing clip; -1 when none does.
    float VolumeOf(std::string_view clip) const {
        // Entries with id 0 are passed over as not playing. The result -1 keeps "no such voice"
        // apart from 0, which means a voice that runs muted.
        for (auto& v : _device->Voices())
            if (v.id != 0 && v.clip == clip) return v.volume;
        return -1;
    }
    // Counts muted voices as well. A count of 1 together with a volume of 0 therefore proves that
    // a sound was silenced rather than stopped or never started.
    int Sounding(std::string_view clip) const {
        int n = 0;
        for (auto& v : _device->Voices()) n += v.id != 0 && v.clip == clip ? 1 : 0;
        return n;
    }

    // Both folders are declared before the app, so they are destroyed after it and a save made
    // while the app ends still has somewhere to go.
    TestSupport::ScratchFolder assets;
    TestSupport::ScratchFolder data;
    std::unique_ptr<Platform::App> app;

  private:
    void WriteClip(const std::string& path, float seconds) {
        // The length is given in frames: 0.25 s at 8000 per second makes 2000.
        TestSupport::WriteWav(assets.Path() / (path + ".wav"), kRate, 1, 16,
                              static_cast<int>(seconds * kRate));
    }

    static Platform::NodeTemplate SoundTemplate() {
        return {"Sound", [](Node& n) {
                    n.AddComponent<Platform::AudioSource>();
                    n.AddComponent<Velto::Audio::VSound>();
                }};
    }

    // Used for every registered scene, so each load brings an engine root, a sound player and a
    // starter of its own. It is static because the registration takes a plain callable without a
    // fixture.
    static void BuildScene(Platform::World& w) {
        const Platform::NodeTemplate locale{"Locale",
                                            [](Node& n) { n.AddComponent<Velto::VLocaleSystem>(); }};
        const Platform::NodeTemplate audio{
            "Audio", [](Node& n) {
                n.AddComponent<Velto::Audio::VAudioSystem>();
                auto& sfx = n.CreateChild("Sfx").AddComponent<Velto::Audio::VSfxManager>();
                sfx.soundTemplate = SoundTemplate();
                auto& bgm = n.CreateChild("Bgm").AddComponent<Velto::Audio::VBgmManager>();
                bgm.soundTemplate = SoundTemplate();
                // Only "Menu" and "Game" have music listed. The clip names here are the ones
                // VolumeOf and Sounding look for.
                bgm.bgms = {{.sceneName = "Menu", .bgms = {{.name = "menu"}}},
                            {.sceneName = "Game", .bgms = {{.name = "game"}}}};
            }};
        // The settings come after the locale and audio systems, whose language and volumes they
        // set.
        w.CreateRoot("Engine").AddComponent<Velto::VEngine>().m_systemTemplates = {
            locale, audio, Tiko::IceCream::ZeliSettingsTemplate()};
        // Every scene has a sound player, as the game's scenes do; it reads the effects switch at start.
        auto& playerNode = w.CreateRoot("SceneSfx");
        auto& player = playerNode.AddComponent<Tiko::TikoSceneSfxManager>();
        player.audioSource = &playerNode.AddComponent<Platform::AudioSource>();
        player.resourcePath = "audio/sfx";
        w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>().m_sceneControllerObjs.push_back(
            playerNode.Ref());
    }

    Platform::SimulatedAudioDevice* _device = nullptr;
};

TEST_F(TikoSettingsTest, AFirstStartWritesTheDefaultsAtOnceAndPlaysTheMusicAloud) {
    Start();
    // Nothing has been tapped yet, so the file can only come from the start itself.
    EXPECT_EQ(SavedText(), kDefaults);
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"settings.json"}) << "no temporary file is left behind";

    EXPECT_TRUE(Settings().IsSfxOn().Value());
    EXPECT_TRUE(Settings().IsBgmOn().Value());
    EXPECT_EQ(Settings().Language(), "en");
    EXPECT_EQ(Locale().SelectedLang.Value(), "en");
    EXPECT_EQ(Sfx().Volume(), 1.0f);
    EXPECT_EQ(VolumeOf("menu"), 1.0f) << "the music channel is silent until the settings set it";
    EXPECT_EQ(Ticked(), std::vector<std::string>{"en"});
    EXPECT_EQ(Title(), "Settings");
    EXPECT_FALSE(Ui("Panel").ActiveSelf()) << "the panel starts hidden";
    EXPECT_TRUE(Ui("BtnSettings").ActiveSelf());
}

TEST_F(TikoSettingsTest, AStartWithASavedFileAppliesItAndLeavesTheFileAsItWas) {
    // Members in another order, one missing, spaces: a file from another version of the game.
    const std::string saved = R"({ "lang": "FR", "bgmOn": false })";
    WriteFile(SettingsFile(), saved);
    Start();

    EXPECT_EQ(SavedText(), saved) << "starting writes nothing";
    EXPECT_TRUE(Settings().IsSfxOn().Value()) << "a missing member keeps its default";
    EXPECT_FALSE(Settings().IsBgmOn().Value());
    EXPECT_EQ(Sfx().Volume(), 1.0f);
    EXPECT_EQ(Sounding("menu"), 1) << "muted music still runs";
    EXPECT_EQ(VolumeOf("menu"), 0.0f);
    EXPECT_EQ(Ticked(), std::vector<std::string>{"fr"}) << "codes compare trimmed and lower-cased";
    EXPECT_EQ(Shown("Panel/Board/BtnSound"), "ui/hud/btn_sound_on");
    EXPECT_EQ(Shown("Panel/Board/BtnMusic"), "ui/hud/btn_music_off");
}

// The unknown "haptics" member stands first in the file and comes back last: a save writes the
// known members in their fixed order and then the unknown ones with their nested content intact.
TEST_F(TikoSettingsTest, MembersFromANewerVersionSurviveASave) {
    WriteFile(SettingsFile(), R"({"haptics":{"on":true,"level":2},"lang":"de","sfxOn":true,"bgmOn":true})");
    Start();
    EXPECT_EQ(Settings().Language(), "de");
    OpenPanel();
    Tap("Panel/Board/BtnSound");
    ClosePanel();
    EXPECT_EQ(SavedText(), R"({"sfxOn":false,"bgmOn":true,"lang":"de","haptics":{"on":true,"level":2}})");
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"settings.json"})
        << "nothing was lost, nothing kept aside";
}

TEST_F(TikoSettingsTest, ASettingNamedTwiceIsReadLastAndTheFileIsKeptAside) {
    const std::string twice = R"({"sfxOn":true,"bgmOn":true,"lang":"fr","lang":"it"})";
    WriteFile(SettingsFile(), twice);
    Start();
    EXPECT_EQ(Settings().Language(), "it");
    // The kept-aside file is a copy here, since the original also stays in place. With "fr"
    // followed by "it", the later value wins.
    EXPECT_EQ(ReadFile(data.Path() / "settings.json.corrupt"), twice);
    EXPECT_EQ(SavedText(), twice) << "starting writes nothing";
}

TEST_F(TikoSettingsTest, AFileOfTwoHundredThousandMembersLoadsWithItsValues) {
    std::string huge = R"({"sfxOn":false,"lang":"es",)";
    for (int i = 0; i < 200000; ++i) huge += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // One known member comes after all the unknown ones, so its value is right only if the reader
    // gets through the whole file.
    huge += R"("bgmOn":false})";
    WriteFile(SettingsFile(), huge);
    Start();
    EXPECT_FALSE(Settings().IsSfxOn().Value());
    EXPECT_FALSE(Settings().IsBgmOn().Value());
    EXPECT_EQ(Settings().Language(), "es");
    // The three known members are not counted, which leaves exactly the 200000 generated ones.
    EXPECT_EQ(Settings().Model().unknownMembers.members.size(), 200000u);
    EXPECT_EQ(SavedText(), huge);
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"settings.json"});
}

struct ToggleCase {
    const char* name;
    const char* button;
    bool isSfx;
    const char* savedOff;
};

// GoogleTest finds this overload by the argument's namespace and shows the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const ToggleCase& c, std::ostream* os) {
    *os << c.name;
}

class TikoSettingsToggleTest : public TikoSettingsTest, public ::testing::WithParamInterface<ToggleCase> {
  protected:
    // Effects are measured at their manager, because no effect need be playing at the moment of
    // the check. Music is measured at the running voice itself, which shows that the setting got
    // through to the device.
    float SwitchVolume() { return GetParam().isSfx ? Sfx().Volume() : VolumeOf("menu"); }
    bool Switch() { return (GetParam().isSfx ? Settings().IsSfxOn() : Settings().IsBgmOn()).Value(); }
    std::string Picture() { return Shown(std::string("Panel/Board/") + GetParam().button); }
};

TEST_P(TikoSettingsToggleTest, ATapAppliesAtOnceAndReachesTheFileWhenThePanelCloses) {
    const ToggleCase& c = GetParam();
    const std::string button = std::string("Panel/Board/") + c.button;
    const std::string picture = c.isSfx ? "ui/hud/btn_sound" : "ui/hud/btn_music";
    Start();
    std::vector<bool> changes;
    // Both branches are lvalues of one type, so += subscribes to the event itself and not to a
    // copy. The subscription is made after Start, so the values applied at start are not counted
    // and one tap must yield exactly one entry.
    Velto::ScopedSubscription watch = (c.isSfx ? Settings().OnChangeSfx : Settings().OnChangeBgm) +=
        [&](bool on) { changes.push_back(on); };
    OpenPanel();

    Tap(button);
    EXPECT_FALSE(Switch());
    EXPECT_EQ(SwitchVolume(), 0.0f);
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(Picture(), picture + "_off");
    EXPECT_EQ(Sounding("menu"), 1) << "switching never stops the music";
    // Gives a save that was put off to the next frame the chance to show up; the file must still
    // hold the old text.
    Step();
    EXPECT_EQ(SavedText(), kDefaults) << "the file follows only when the panel closes";

    ClosePanel();
    EXPECT_EQ(SavedText(), c.savedOff);

    // Reads back what the previous run wrote, which tests the saving and the loading together.
    Start();
    EXPECT_FALSE(Switch());
    EXPECT_EQ(SwitchVolume(), 0.0f) << "the next run starts switched off";
    EXPECT_EQ(Picture(), picture + "_off");

    OpenPanel();
    Tap(button);
    EXPECT_TRUE(Switch());
    EXPECT_EQ(SwitchVolume(), 1.0f);
    EXPECT_EQ(Picture(), picture + "_on");
    ClosePanel();
    EXPECT_EQ(SavedText(), kDefaults);
}

const ToggleCase kToggleCases[] = {
    {"SoundEffects", "BtnSound", true, R"({"sfxOn":false,"bgmOn":true,"lang":"en"})"},
    {"Music", "BtnMusic", false, R"({"sfxOn":true,"bgmOn":false,"lang":"en"})"},
};

INSTANTIATE_TEST_SUITE_P(Switches, TikoSettingsToggleTest, ::testing::ValuesIn(kToggleCases));

TEST_F(TikoSettingsTest, TheTapOfSwitchingEffectsOffIsSilencedAndOfSwitchingOnIsHeard) {
    Start();
    OpenPanel();
    EXPECT_EQ(Sounding("tap"), 0) << "the opening tap has ended";

    Tap("Panel/Board/BtnSound");
    EXPECT_EQ(Sounding("tap"), 1);
    EXPECT_EQ(VolumeOf("tap"), 0.0f);
    // Lets the muted tap run out, 0.375 s against 0.25 s. Otherwise two taps would be counted
    // below and VolumeOf could report the older, silent one.
    Step(3);

    Tap("Panel/Board/BtnSound");
    EXPECT_EQ(Sounding("tap"), 1);
    EXPECT_EQ(VolumeOf("tap"), 1.0f);
}

TEST_F(TikoSettingsTest, AFlagSwitchesTheLanguageAndTheTextsAndIsKeptWhenThePanelCloses) {
    Start();
    OpenPanel();
    Step(3);  // the opening tap ends

    Tap("Panel/Board/Flag_fr");
    EXPECT_EQ(Locale().SelectedLang.Value(), "fr");
    EXPECT_EQ(Title(), "Réglages");
    EXPECT_EQ(Ticked(), std::vector<std::string>{"fr"});
    EXPECT_EQ(Sounding("tap"), 1);
    EXPECT_EQ(SavedText(), kDefaults);

    Tap("Panel/Board/Flag_de");
    EXPECT_EQ(Title(), "Einstellungen");
    EXPECT_EQ(Ticked(), std::vector<std::string>{"de"});

    // A second tap on the chosen flag must select it again, not toggle it off.
    Tap("Panel/Board/Flag_de");
    EXPECT_EQ(Locale().SelectedLang.Value(), "de");
    EXPECT_EQ(Ticked(), std::vector<std::string>{"de"}) << "the language in use stays ticked";

    ClosePanel();
    EXPECT_EQ(SavedText(), R"({"sfxOn":true,"bgmOn":true,"lang":"de"})");

    Start();
    EXPECT_EQ(Locale().SelectedLang.Value(), "de");
    EXPECT_EQ(Title(), "Einstellungen");
    EXPECT_EQ(Ticked(), std::vector<std::string>{"de"});
}

TEST_F(TikoSettingsTest, TheFlagsAreTheLanguageFilesDefaultFirstInEvenRowsOfFingerSizedButtons) {
    // These files must exist before Start, because the flags are made from the language files
    // found then. They are written in the order pt, nl, pl, so the sorted order expected below
    // cannot come from the order of writing.
    for (const char* code : {"pt", "nl", "pl"}) {
        WriteFile(assets.Path() / "locale" / (std::string(code) + ".json"),
                  std::string(R"({"lang":")") + code + R"(","texts":[]})");
        WriteFile(assets.Path() / "ui/hud" / ("flag_" + std::string(code) + ".png"),
                  TestSupport::PngBytes(200, 200));
    }
    Start();
    OpenPanel();

    std::vector<std::string> codes;
    for (auto* button : View().BtnLanguages()) codes.push_back(button->id);
    // The default "en" leads although "de" sorts before it; the others follow alphabetically.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "es", "fr", "it", "nl", "pl", "pt"}));

    const auto board = Ui("Panel/Board").Rect()->WorldCorners();
    std::vector<float> rows;
    for (const std::string& code : codes) {
        const auto c = Ui("Panel/Board/Flag_" + code).Rect()->WorldCorners();
        EXPECT_GE(c[2].x - c[0].x, 96.0f) << code;
        EXPECT_GE(c[0].x, board[0].x) << code;
        EXPECT_LE(c[2].x, board[2].x) << code;
        EXPECT_GE(c[0].y, board[0].y) << code;
        // Flags in one row share the same lower edge, so the number of different values is the
        // number of rows. Exact comparison of floats means that even a tiny offset would count as
        // another row.
        if (std::find(rows.begin(), rows.end(), c[0].y) == rows.end()) rows.push_back(c[0].y);
    }
    EXPECT_EQ(rows.size(), 2u) << "eight flags make two rows of four";

    Tap("Panel/Board/Flag_pl");
    EXPECT_EQ(Locale().SelectedLang.Value(), "pl");
    ClosePanel();
    EXPECT_EQ(SavedText(), R"({"sfxOn":true,"bgmOn":true,"lang":"pl"})");
}

TEST_F(TikoSettingsTest, ThePrivacyPageOpensInsideThePanelAndItsCloseBringsTheSettingsBack) {
    Start();
    OpenPanel();
    Step(3);

    Tap("Panel/Board/BtnPrivacy");
    EXPECT_TRUE(View().IsPrivacyShown());
    EXPECT_TRUE(Ui("Panel").ActiveSelf()) << "the page is inside the game's own panel";
    EXPECT_FALSE(Ui("Panel/Board/BtnSound").ActiveInHierarchy());
    EXPECT_FALSE(Ui("Panel/Board/Flag_en").ActiveInHierarchy());
    EXPECT_EQ(Sounding("tap"), 1);
    // Taps where the hidden buttons were reach nothing of the settings.
    Tap("Panel/Board/Privacy/Sends");
    EXPECT_EQ(Locale().SelectedLang.Value(), "en");

    Tap("Panel/Board/Privacy/BtnClose");
    EXPECT_FALSE(View().IsPrivacyShown());
    EXPECT_TRUE(Ui("Panel/Board/BtnSound").ActiveInHierarchy());
    EXPECT_TRUE(Ui("Panel").ActiveSelf()) << "back to the settings, not out of the panel";

    // Left open when the panel closes, the page gives way to the settings on the next opening.
    Tap("Panel/Board/BtnPrivacy");
    // Closes the panel directly, with the privacy page still up, to check that the page does not
    // come back with the next opening.
    Settings().Hide();
    Step(3);
    OpenPanel();
    EXPECT_FALSE(View().IsPrivacyShown());
    EXPECT_TRUE(Ui("Panel/Board/BtnSound").ActiveInHierarchy());
}

TEST_F(TikoSettingsTest, ASavedLanguageWithoutTextsShowsTheDefaultTextsAndNoTick) {
    WriteFile(SettingsFile(), R"({"sfxOn":true,"bgmOn":true,"lang":"xx"})");
    Start();
    // The unknown code stays selected and only the texts fall back to the default language, so the
    // player's choice is not overwritten.
    EXPECT_EQ(Locale().SelectedLang.Value(), "xx");
    EXPECT_EQ(Title(), "Settings");
    EXPECT_EQ(Ticked(), std::vector<std::string>{});
}

TEST_F(TikoSettingsTest, ThePanelRisesOnAnArcWhileFadingInAndSinksAndFadesOutWhenClosed) {
    Start();
    const auto& group = *Ui("Panel").GetComponent<Platform::CanvasGroup>();
    const auto& board = *Ui("Panel/Board").Rect();
    EXPECT_EQ(board.AnchoredPosition(), TikoSettingsView::kHiddenPos);

    Tap("BtnSettings");
    EXPECT_EQ(Sounding("tap"), 1);
    EXPECT_TRUE(Ui("Panel").ActiveSelf());
    Step();
    // One frame in, on the curve from (0, -300) to (0, -30) through (0, -65).
    const float t = kDt / TikoSettingsView::kShowDuration;
    const float u = 1 - t;
    EXPECT_FLOAT_EQ(group.alpha, t);
    // With t = 0.125 / 0.3 ≈ 0.417 and u ≈ 0.583, the three terms are about -102.1, -31.6 and
    // -5.2, so the board is at y ≈ -138.9. A straight line would be only at -187.5, so the check
    // tells the curve from even motion.
    EXPECT_FLOAT_EQ(board.AnchoredPosition().y, u * u * -300 + 2 * u * t * -65 + t * t * -30);
    Settings().Hide();  // ignored while the panel moves
    // Together with the first frame this makes 0.375 s, enough to finish the opening. Had the Hide
    // call been obeyed, the panel would not be fully shown here.
    Step(2);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_EQ(board.AnchoredPosition(), TikoSettingsView::kShownPos);
    EXPECT_TRUE(Ui("Panel").ActiveSelf());

    const auto corners = Ui("BtnSettings").Rect()->WorldCorners();
    const Vec2 onButton{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // The settings button still lies at this point, but the shade above it takes the touch, so the
    // button cannot be pressed through the open panel.
    EXPECT_EQ(app->Events().Raycast(onButton), &Ui("Panel/Shade"))
        << "the open panel keeps touches to itself";

    // With the file gone, its return marks the moment of saving. No setting was changed in this
    // test, so closing the panel writes even then.
    fs::remove(SettingsFile());
    Tap("Panel/Board/BtnClose");
    Step();
    EXPECT_FLOAT_EQ(group.alpha, 1 - t);
    EXPECT_EQ(SavedText(), "<no file>") << "written when the panel has gone, not before";
    Step(2);
    EXPECT_FALSE(Ui("Panel").ActiveSelf());
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_EQ(board.AnchoredPosition(), TikoSettingsView::kHiddenPos);
    EXPECT_EQ(SavedText(), kDefaults);
}

TEST_F(TikoSettingsTest, TheSettingsButtonIsHiddenWhileAGameIsPlayedAndBackEverywhereElse) {
    // "GAME " must hide the button, so case and outer spaces do not count; "Gameplay" must show
    // it, so the whole name is compared and not its beginning. The last two visits repeat the
    // trip.
    const std::pair<const char*, bool> visits[] = {{"Game", false},    {"Menu", true},  {"GAME ", false},
                                                   {"Gameplay", true}, {"Game", false}, {"Menu", true}};
    Start();
    EXPECT_TRUE(Ui("BtnSettings").ActiveSelf());
    for (auto [scene, shown] : visits) {
        Load(scene);
        EXPECT_EQ(Ui("BtnSettings").ActiveSelf(), shown) << scene;
    }
    OpenPanel();
    EXPECT_EQ(Ui("Panel").ActiveSelf(), true) << "the button still works after the trips";
}

TEST_F(TikoSettingsTest, AGameStartedInTheGameSceneHasNoSettingsButton) {
    // Here the game scene is the first one loaded, so the button has to be hidden by the start and
    // not by a change of scene.
    Start("Game");
    EXPECT_FALSE(Ui("BtnSettings").ActiveSelf());
}

TEST_F(TikoSettingsTest, SceneSoundPlayersFollowTheEffectsSwitch) {
    Start();
    // The cast turns the settings into the interface pointer that the engine returns, so that both
    // sides compare as the same type and address.
    EXPECT_EQ(Velto::VEngine::Instance()->GetSystem<Velto::Audio::ISettingsProvider>(false),
              static_cast<Velto::Audio::ISettingsProvider*>(&Settings()));
    OpenPanel();
    Tap("Panel/Board/BtnSound");
    ClosePanel();
    Load("Game");
    // Fetched after the load, because the new scene has its own player, created when effects were
    // already off.
    auto& player = *app->GetWorld().Find("SceneSfx")->GetComponent<Tiko::TikoSceneSfxManager>();
    player.SetVolume(0.5f);
    // Resetting must go back to what the switch allows, which is 0 here, and not to full volume or
    // to the 0.5 set just before.
    player.ResetVolume();
    EXPECT_EQ(player.Volume(), 0.0f);
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    // Members that a case does not name keep their defaults, so a case lists only what could be
    // rescued from its bytes.
    Tiko::TikoSettings::SaveModel loaded;
    bool replaced;  // the file is set aside and replaced by the loaded values, else left in place
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class TikoSettingsDamagedFileTest : public TikoSettingsTest,
                                    public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(TikoSettingsDamagedFileTest, IsKeptAsideAndTheGameStartsWithWhatCanBeUsed) {
    const DamagedCase& c = GetParam();
    WriteFile(SettingsFile(), c.bytes);
    Start();

    EXPECT_EQ(Settings().Model(), c.loaded);
    EXPECT_EQ(ReadFile(Velto::Serialization::JsonDataSerializer::KeptAsidePath(SettingsFile(), 0)), c.bytes)
        << "what the player had is never destroyed";
    // For the truncated case, sfxOn is rescued as false and the rest take their defaults, so the
    // file becomes {"sfxOn":false,"bgmOn":true,"lang":"en"}. A file that parses but has members of
    // the wrong type stays as it was, and only a copy is kept aside.
    EXPECT_EQ(SavedText(), c.replaced ? Velto::Serialization::ToText(c.loaded) : c.bytes);
    EXPECT_EQ(VolumeOf("menu"), c.loaded.bgmOn ? 1.0f : 0.0f);
    EXPECT_EQ(Locale().SelectedLang.Value(), c.loaded.lang);
}

// The "NotText" bytes are given with their length because they contain a zero byte, at which a
// plain C string would end. In the last case bgmOn is the one member of the right type, so it
// alone is taken over.
const DamagedCase kDamagedCases[] = {
    // What is whole of a damaged file is kept, and the file in place is made whole with it.
    {"Truncated", R"({"sfxOn":false,"bgm)", {.sfxOn = false}, true},
    {"NotUtf8InTheLanguage",
     "{\"sfxOn\":false,\"bgmOn\":false,\"lang\":\"f\xE5\"}",
     {.sfxOn = false, .bgmOn = false},
     true},
    {"Empty", "", {}, true},
    {"NotAnObject", R"([false,false,"fr"])", {}, true},
    {"NotText", std::string("\xff\xfe\x00{", 4), {}, true},
    {"MembersOfTheWrongType", R"({"sfxOn":"no","bgmOn":false,"lang":7})", {.bgmOn = false}, false},
};

INSTANTIATE_TEST_SUITE_P(Files, TikoSettingsDamagedFileTest, ::testing::ValuesIn(kDamagedCases));

struct LeavingCase {
    const char* name;
    // Takes the owning pointer by reference, because one way of leaving destroys the app and must
    // leave the fixture's pointer null.
    std::function<void(std::unique_ptr<Platform::App>&)> leave;
};

void PrintTo(const LeavingCase& c, std::ostream* os) {
    *os << c.name;
}

class TikoSettingsLeavingTest : public TikoSettingsTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(TikoSettingsLeavingTest, AChangeMadeWithThePanelOpenIsSavedWhenTheAppLeaves) {
    Start();
    OpenPanel();
    Tap("Panel/Board/BtnMusic");
    Tap("Panel/Board/Flag_it");
    EXPECT_EQ(SavedText(), kDefaults);

    // The app may no longer exist after this call. Until the next Start only the file can be
    // checked, not the UI or the systems.
    GetParam().leave(app);
    EXPECT_EQ(SavedText(), R"({"sfxOn":true,"bgmOn":false,"lang":"it"})");

    Start();
    EXPECT_EQ(VolumeOf("menu"), 0.0f);
    EXPECT_EQ(Locale().SelectedLang.Value(), "it");
}

// Pausing leaves the app alive and the panel open, so the save cannot depend on the panel closing
// or on the app being destroyed.
const LeavingCase kLeavingCases[] = {
    {"ToTheBackground", [](std::unique_ptr<Platform::App>& app) { app->SetPaused(true); }},
    {"ByEnding", [](std::unique_ptr<Platform::App>& app) { app.reset(); }},
};

INSTANTIATE_TEST_SUITE_P(Ways, TikoSettingsLeavingTest, ::testing::ValuesIn(kLeavingCases));

}  // namespace
