#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/VEngine.h"
#include "locale/VLocaleSystem.h"
#include "platform/App.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "support/ScratchFolder.h"
#include "ui/TikoAlertSystem.h"
#include "ui/VAlertSystem.h"

namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vec2;
using Tiko::TikoAlertSystem;
using Velto::UI::VAlertSystem;

// 0.075 s a frame: the 0.3 s slide is half done after two frames and over after five.
constexpr float kDt = 0.075f;
const Color kGreen{0, 1, 0, 1};
const Color kRed{1, 0, 0, 1};

// The scene's own alert view: it listens to the relay from its start.
class AlertView : public Platform::Component {
  public:
    std::vector<std::string> heard;

  protected:
    // The relay must already be there when the view starts. In "Game" the engine's root is created
    // before the view's; in "Menu" the engine of the earlier scene is still running.
    void Started() override {
        auto* relay = Velto::VEngine::Instance()->GetSystem<VAlertSystem>();
        // Both handlers capture this, so the subscriptions are held in members and end no later
        // than the view itself.
        _show = relay->OnShow +=
            [this](const VAlertSystem::ShowOptions& o) { heard.push_back("show " + o.Title); };
        _hide = relay->OnHide += [this] { heard.push_back("hide"); };
    }

  private:
    Velto::ScopedSubscription _show;
    Velto::ScopedSubscription _hide;
};

// "Game" builds the engine with the locale, the alert relay and the alert panel; "Menu" only has its
// own alert view. Both scenes carry an alert view.
class AlertTest : public ::testing::Test {
  protected:
    // The order matters: the locale file has to be on disk before the app boots, and both scenes
    // have to be registered before the first is entered. The systems are looked up last, once the
    // engine has built them from its templates.
    AlertTest() {
        // An output stream does not create missing folders, so the folder comes first. The stream
        // is a temporary that closes at the end of its statement, which leaves the file complete
        // before anything reads it.
        std::filesystem::create_directories(_folder.Path() / "locale");
        std::ofstream(_folder.Path() / "locale" / "en.json")
            << R"({"lang": "en", "texts": [{"key": "alert_done", "value": "Well done!"}]})";
        app = std::make_unique<Platform::App>(Platform::AppSettings{.assetDir = _folder.Path()});
        app->Scenes().Register(
            {"Game", [this](Platform::World& w) {
                 w.CreateRoot("Engine").AddComponent<Velto::VEngine>().m_systemTemplates = {
                     {"Locale", [](Node& n) { n.AddComponent<Velto::VLocaleSystem>().path = "locale"; }},
                     {"Alerts", [](Node& n) { n.AddComponent<VAlertSystem>(); }},
                     {"AlertPanel", [this](Node& n) { BuildPanel(n); }},
                 };
                 view = &w.CreateRoot("View").AddComponent<AlertView>();
             }});
        // Building a scene points view at that scene's own alert view, so after a change the tests
        // read the new one, with an empty list.
        app->Scenes().Register(
            {"Menu", [this](Platform::World& w) { view = &w.CreateRoot("View").AddComponent<AlertView>(); }});
        app->Boot();
        app->Step(kDt);
        relay = Velto::VEngine::Instance()->GetSystem<VAlertSystem>();
        panel = Velto::VEngine::Instance()->GetSystem<TikoAlertSystem>();
    }

    // Runs as a system template while the engine builds its systems. The group is what gets
    // switched on and off and faded, while the content inside it is what moves. Icons exist for
    // Success and Error only; the one test that asks for a Warning does so where the request is
    // ignored.
    void BuildPanel(Node& n) {
        auto& alerts = n.AddComponent<TikoAlertSystem>();
        Node& group = n.CreateChild("Group");
        alerts.viewGroup = &group.AddComponent<Platform::CanvasGroup>();
        Node& content = group.CreateChild("Content");
        alerts.panelContent = &content.AddComponent<Platform::UIRect>();
        alerts.txtTitle = &content.CreateChild("Title").AddComponent<Platform::Text>();
        alerts.txtDesc = &content.CreateChild("Desc").AddComponent<Platform::Text>();
        alerts.imgIcon = &content.CreateChild("Icon").AddComponent<Platform::Image>();
        alerts.imgBtn = &content.CreateChild("Button").AddComponent<Platform::Image>();
        alerts.icons = {{TikoAlertSystem::Type::Success, tick, kGreen},
                        {TikoAlertSystem::Type::Error, cross, kRed}};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step(kDt);
    }
    bool PanelVisible() const { return panel->viewGroup->GetNode().ActiveSelf(); }
    float Alpha() const { return panel->viewGroup->alpha; }
    Vec2 Pos() const { return panel->panelContent->AnchoredPosition(); }
    void ExpectAt(Vec2 pos, float alpha) const {
        EXPECT_NEAR(Pos().x, pos.x, 0.5f);
        EXPECT_NEAR(Pos().y, pos.y, 0.5f);
        EXPECT_NEAR(Alpha(), alpha, 0.01f);
    }

    // Members are destroyed in reverse order, so the app goes away before the folder its assets
    // come from. The pointers below the app are not owning; they refer to objects that live inside
    // it.
    TestSupport::ScratchFolder _folder;
    std::shared_ptr<Platform::Sprite> tick = std::make_shared<Platform::Sprite>();
    std::shared_ptr<Platform::Sprite> cross = std::make_shared<Platform::Sprite>();
    std::unique_ptr<Platform::App> app;
    VAlertSystem* relay = nullptr;
    TikoAlertSystem* panel = nullptr;
    AlertView* view = nullptr;
};

TEST_F(AlertTest, TheRelayReachesOnlyTheCurrentScenesView) {
    ASSERT_NE(relay, nullptr);
    int leftOver = 0;
    // The returned subscription is dropped on purpose: nothing in the test ends it, so only the
    // scene change can.
    relay->OnShow += [&](const VAlertSystem::ShowOptions&) { ++leftOver; };  // never unsubscribed
    relay->Show({.Title = "first"});
    relay->Hide();
    EXPECT_EQ(view->heard, (std::vector<std::string>{"show first", "hide"}));
    EXPECT_EQ(leftOver, 1);

    app->Scenes().LoadSceneNow("Menu");
    // The new view subscribes when it starts, so it needs this frame before the next Show can
    // reach it.
    app->Step(kDt);
    relay->Show({.Title = "second", .YesOption = {.Txt = "OK"}});
    EXPECT_EQ(view->heard, (std::vector<std::string>{"show second"})) << "the menu's own view";
    EXPECT_EQ(leftOver, 1) << "the game scene's listener was dropped with its scene";
    // The relay also keeps the latest options, so they can be read without having listened.
    ASSERT_TRUE(relay->CurShowOptions().has_value());
    EXPECT_EQ(relay->CurShowOptions()->YesOption.Txt, "OK");
}

TEST_F(AlertTest, ThePanelStartsHiddenBelowItsPlace) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(PanelVisible());
    EXPECT_FALSE(panel->IsShowing());
    ExpectAt({0, -300}, 0);
}

TEST_F(AlertTest, AnAlertSwingsInAndOutOnItsArcAndASecondRequestMeanwhileIsIgnored) {
    panel->Success().SetLocaleTitle("alert_done").SetDesc("Your ice cream is ready");
    // Arrives while the first alert is sliding in. The checks below still find the tick, the green
    // button and the first texts, so a refused request must not touch the look either.
    panel->Error();
    EXPECT_TRUE(PanelVisible());
    EXPECT_TRUE(panel->IsAnimating());
    EXPECT_EQ(panel->imgIcon->sprite, tick);
    EXPECT_EQ(panel->imgBtn->color, kGreen);
    EXPECT_EQ(panel->txtTitle->text, "Well done!");
    EXPECT_EQ(panel->txtDesc->text, "Your ice cream is ready");

    Frames(2);
    // A straight path from (0, -300) to (0, 0) would be at (0, -150) after half the time; the arc
    // shifts that by 25 to the right and 50 up. Alpha is halfway from 0 to 1.
    ExpectAt({25, -100}, 0.5f);  // halfway along the arc that leans right
    panel->Hide();
    // Together with the two frames before, this makes 5 * 0.075 = 0.375 s, clearly past the 0.3 s
    // slide; four frames would reach 0.3 s with nothing to spare for rounding.
    Frames(3);
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_TRUE(panel->IsShowing()) << "the hide asked for mid-slide was ignored";
    ExpectAt({0, 0}, 1);
    panel->Warning();
    EXPECT_FALSE(panel->IsAnimating()) << "already shown";

    panel->Hide();
    Frames(2);
    ExpectAt({-25, -100}, 0.5f);  // the way out leans left
    Frames(3);
    EXPECT_FALSE(PanelVisible());
    EXPECT_FALSE(panel->IsShowing());
    ExpectAt({0, -300}, 0);

    // Once the panel is fully out, a new request is accepted and replaces the icon and colour of
    // the earlier alert.
    panel->Error();
    EXPECT_EQ(panel->imgIcon->sprite, cross);
    EXPECT_EQ(panel->imgBtn->color, kRed);
}

TEST_F(AlertTest, HidingAHiddenPanelDoesNothing) {
    panel->Hide();
    Frames(1);
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_FALSE(PanelVisible());
}

}  // namespace
