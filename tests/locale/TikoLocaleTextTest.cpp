/*
 * Checks that text labels show the selected language, follow a switch at once and let go of the
 * locale system when either side is destroyed. Boot registers two scenes with an engine that
 * carries the locale system, and in "Menu" a view initialises the labels under it during the first
 * step. The tests then push a language into SelectedLang and read the texts back by node path. The
 * files in the scratch folder are written in SetUp, before the system loads them.
 */
#include "locale/TikoLocaleText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/VEngine.h"
#include "locale/LocaleFolder.h"
#include "locale/VLocaleSystem.h"
#include "platform/App.h"
#include "platform/ui/Graphic.h"

using LocaleTests::LocaleFolder;
using Platform::App;
using Platform::Node;
using Platform::World;
using Tiko::TikoLocaleText;
using Velto::VEngine;
using Velto::VLocaleSystem;

namespace {

/// A view that, like the settings panel or the recipe book, initialises the labels under it when it
/// starts.
class LabelView : public Platform::Component {
  protected:
    // Runs in the start stage, so the labels are translated one step after the scene is built.
    // Labels outside this node are not reached.
    void Started() override {
        auto* locale = VEngine::Instance()->GetSystem<VLocaleSystem>();
        for (auto* label : GetNode().GetComponentsInChildren<TikoLocaleText>(true))
            label->InitLocaleText(locale);
    }
};

Node& AddLabel(Node& parent, const std::string& name, const std::string& id) {
    Node& node = parent.CreateChild(name);
    // Still seeing this word later proves that no label code has written to the text.
    node.AddComponent<Platform::Text>().text = "placeholder";
    node.AddComponent<TikoLocaleText>().id = id;
    return node;
}

class TikoLocaleTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.Write("en", "en", {{"title", "Ice cream"}, {"play", "Play"}, {"only_en", "Only English"}});
        // French leaves out only_en. With English as the default language the label falls back to
        // the English text, and with French as the default it stays empty.
        folder.Write("fr", "fr", {{"title", "Glace"}, {"play", "Jouer"}});
    }

    /// "Menu" has the labels; "Empty" has none. Both carry an engine, as every scene of the game does.
    void Boot(const std::string& defaultLang = "en") {
        const Platform::NodeTemplate localeTemplate{"Locale", [defaultLang](Node& n) {
                                                        auto& locale = n.AddComponent<VLocaleSystem>();
                                                        locale.path = "locale";
                                                        locale.defaultLang = defaultLang;
                                                    }};
        // The builder holds copies of the template and the language, since scenes are built again
        // on later loads, after Boot has returned.
        auto engine = [localeTemplate](World& w) {
            w.CreateRoot("Engine").AddComponent<VEngine>().m_systemTemplates = {localeTemplate};
        };
        app.Scenes().Register({"Menu", [engine](World& w) {
                                   engine(w);
                                   Node& view = w.CreateRoot("View");
                                   view.AddComponent<LabelView>();
                                   AddLabel(view, "title", "title");
                                   AddLabel(view, "play", "play");
                                   AddLabel(view, "onlyEn", "only_en");
                                   AddLabel(view, "missing", "nowhere");
                                   // Not under the view, so nobody initialises it until a test
                                   // does so itself.
                                   AddLabel(w.CreateRoot("Elsewhere"), "unowned", "title");
                               }});
        app.Scenes().Register({"Empty", [engine](World& w) { engine(w); }});
        app.Boot();
        app.Step(0.016f);  // start steps: the view initialises its labels
        // The reload test keeps using this pointer across scene changes, so it depends on the
        // system outliving the scene that created it.
        locale = VEngine::Instance()->GetSystem<VLocaleSystem>();
        ASSERT_NE(locale, nullptr);
    }

    void Load(const std::string& scene) {
        app.Scenes().LoadScene(scene);
        app.Step(0.016f);  // loads at the end of the frame
        app.Step(0.016f);  // start steps of the new scene
    }

    std::string Shown(const std::string& path) {
        Node* node = app.GetWorld().Find(path);
        // A wrong path turns into a readable mismatch instead of a null dereference. A node that
        // is found must have a Text.
        return node ? node->GetComponent<Platform::Text>()->text : "<no node " + path + ">";
    }
    std::vector<std::string> ViewTexts() {
        return {Shown("View/title"), Shown("View/play"), Shown("View/onlyEn"), Shown("View/missing")};
    }

    // Declared before app, so the resource folder exists before the app does and is removed after
    // it.
    LocaleFolder folder;
    App app;
    VLocaleSystem* locale = nullptr;
};

TEST_F(TikoLocaleTextTest, LabelsShowTheSelectedLanguageAndFollowEverySwitchAtOnce) {
    Boot();
    EXPECT_EQ(ViewTexts(), (std::vector<std::string>{"Ice cream", "Play", "Only English", ""}))
        << "a key no language has leaves the label empty";

    // No frame is stepped before the check, so the labels must have changed by the time Next
    // returns.
    locale->SelectedLang.Next("fr");
    EXPECT_EQ(ViewTexts(), (std::vector<std::string>{"Glace", "Jouer", "Only English", ""}));
    EXPECT_EQ(Shown("Elsewhere/unowned"), "placeholder") << "a label nobody initialised stays as built";

    locale->SelectedLang.Next("en");
    EXPECT_EQ(ViewTexts(), (std::vector<std::string>{"Ice cream", "Play", "Only English", ""}));
}

TEST_F(TikoLocaleTextTest, TheSystemStartsInItsConfiguredLanguage) {
    Boot("fr");
    EXPECT_EQ(locale->DefaultLang(), "fr");
    // The fallback is the configured default, not English, so the text that exists only in English
    // is empty here.
    EXPECT_EQ(ViewTexts(), (std::vector<std::string>{"Glace", "Jouer", "", ""}));
}

TEST_F(TikoLocaleTextTest, LabelsAreRefreshedInTheOrderTheySubscribed) {
    Boot();
    auto* late = app.GetWorld().Find("Elsewhere/unowned")->GetComponent<TikoLocaleText>();
    std::vector<std::string> seen;
    // The probe subscribes after the view's labels and before the late one, and notes what both
    // show at its own turn. It must be gone before seen is, which the order of declaration
    // ensures.
    Velto::ScopedSubscription probe = locale->SelectedLang.Subscribe([&](const std::string&) {
        seen = {Shown("View/title"), Shown("Elsewhere/unowned")};
    });
    // Initialising also draws the current language, which is why the probe later sees "Ice cream"
    // here and not the placeholder.
    late->InitLocaleText(locale);

    locale->SelectedLang.Next("fr");
    EXPECT_EQ(seen, (std::vector<std::string>{"Glace", "Ice cream"}))
        << "the view's labels came before the probe, the late label after it";
    EXPECT_EQ(Shown("Elsewhere/unowned"), "Glace");
}

TEST_F(TikoLocaleTextTest, ReloadingScenesLeavesNoCallbackBehind) {
    Boot();
    // Several reloads in a row, so that labels of more than one destroyed scene would be left if
    // they did not unsubscribe.
    for (int i = 0; i < 3; ++i) Load("Menu");
    // This scene has no labels, so a remaining subscriber could come only from a scene already
    // gone.
    Load("Empty");
    EXPECT_FALSE(locale->SelectedLang.HasSubscribers()) << "every destroyed label let go of the language";
    locale->SelectedLang.Next("fr");  // would reach freed labels if one was left subscribed

    Load("Menu");
    EXPECT_EQ(ViewTexts(), (std::vector<std::string>{"Glace", "Jouer", "Only English", ""}))
        << "new labels start in the language chosen before";
    locale->SelectedLang.Next("en");
    EXPECT_EQ(Shown("View/title"), "Ice cream");
}

TEST_F(TikoLocaleTextTest, ALabelDestroyedWithinTheSceneIsForgotten) {
    Boot();
    Node::Destroy(app.GetWorld().Find("View/title"));
    // The step lets the destruction take effect before the language changes.
    app.Step(0.016f);
    locale->SelectedLang.Next("fr");
    EXPECT_EQ(Shown("View/play"), "Jouer");
}

TEST_F(TikoLocaleTextTest, ALabelThatOutlivesTheSystemNoLongerReachesIt) {
    Boot();
    auto* label = app.GetWorld().Find("View/title")->GetComponent<TikoLocaleText>();
    // The locale system lives under the engine, so it goes too while the label stays.
    Node::Destroy(&VEngine::Instance()->GetNode());
    app.Step(0.016f);
    // Both calls reach for a system that no longer exists. They must neither crash nor change the
    // text.
    label->Refresh();
    label->OnChangeLang("fr");
    EXPECT_EQ(Shown("View/title"), "Ice cream");
}

TEST_F(TikoLocaleTextTest, ALabelWithoutAUiTextOrSystemIsHarmless) {
    Boot();
    Node& bare = app.GetWorld().Find("Elsewhere")->CreateChild("bare");
    auto& noText = bare.AddComponent<TikoLocaleText>();
    noText.id = "title";
    // There is no Text on this node, so the switch below reaches a label with nothing to write to.
    noText.InitLocaleText(locale);
    auto* noSystem = app.GetWorld().Find("Elsewhere/unowned")->GetComponent<TikoLocaleText>();
    // Without a system the label has nothing to subscribe to and keeps the text it was built with.
    noSystem->InitLocaleText(nullptr);
    locale->SelectedLang.Next("fr");
    EXPECT_EQ(Shown("Elsewhere/unowned"), "placeholder");
}

}  // namespace
