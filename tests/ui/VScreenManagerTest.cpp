/*
 * Checks how a screen manager switches screens, by comparing a log of events and calls with the
 * exact order expected. The fixture builds three screens, a part and an object in a scene, then
 * subscribes to the manager's show and hide events. Each test starts the manager before it asks
 * for anything else. Plain screens finish a switch at once, while SlidingScreen holds one open
 * until Finish, which lets a test look at the state between the will-event and the did-event.
 */
#include "ui/VScreenManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/SceneStarter.h"
#include "core/VEngine.h"
#include "platform/App.h"
#include "platform/scene/Node.h"
#include "ui/VScreen.h"

namespace {

using Platform::Node;
using Velto::UI::HideEv;
using Velto::UI::ShowEv;
using Velto::UI::VScreen;
using Velto::UI::VScreenManager;

constexpr float kDt = 0.0625f;

// A part of a screen that notes its start and its frames in a shared log.
class NotedPart : public Platform::Component, public VScreen::IScreenComponent {
  public:
    std::vector<std::string>* log = nullptr;
    void InitScreenComponent(VScreen& screen) override { log->push_back("init part of " + screen.id); }
    // The part sits on a child node, so its parent's name gives the screen it belongs to.
    void UpdateScreenComponent(float) override { log->push_back("part of " + GetNode().Parent()->Name()); }
};

class NotedObject : public Platform::Component, public VScreenManager::IScreenObject {
  public:
    std::vector<std::string>* log = nullptr;
    VScreenManager* manager = nullptr;
    void InitScreenObject(VScreenManager& controller) override { manager = &controller; }
    void UpdateScreenObject(float) override { log->push_back("object"); }
};

// A screen that takes its time: it is transitioning until the test finishes its move.
class SlidingScreen : public VScreen {
  public:
    // Keeps onDone instead of calling it and leaves visibility alone, so the manager sees a switch
    // that has started but not ended.
    void SetShow(bool flag, std::function<void()> onDone) override {
        IsTransitioning = true;
        _flag = flag;
        _onDone = std::move(onDone);
    }
    void Finish() {
        IsTransitioning = false;
        SetIsVisible(_flag);
        // _onDone is emptied before the call, so a callback that starts another move can store a
        // new one without losing it, and a second Finish calls nothing.
        if (auto done = std::exchange(_onDone, nullptr)) done();
    }

  private:
    bool _flag = false;
    std::function<void()> _onDone;
};

// Screens "a" (the default), "b" and "c" under the manager; "b" is inactive at first and carries a part,
// "c" slides. The log records every show and hide event.
class ScreenManagerTest : public ::testing::Test {
  protected:
    ScreenManagerTest() {
        app.Scenes().Register({"Game", [this](Platform::World& w) {
                                   w.CreateRoot("Engine").AddComponent<Velto::VEngine>();
                                   starter = &w.CreateRoot("Starter").AddComponent<Velto::SceneStarter>();
                                   Node& root = w.CreateRoot("Screens");
                                   manager = &root.AddComponent<VScreenManager>();
                                   a = &AddScreen<VScreen>(root, "a", true);
                                   b = &AddScreen<VScreen>(root, "b", false);
                                   b->GetNode().SetActive(false);
                                   auto& part = b->GetNode().CreateChild("Part").AddComponent<NotedPart>();
                                   part.log = &log;
                                   c = &AddScreen<SlidingScreen>(root, "c", false);
                                   object = &root.CreateChild("Object").AddComponent<NotedObject>();
                                   object->log = &log;
                               }});
        app.Boot();
        app.Step(kDt);
        // The scene builder fills the pointers, so the handlers can be attached only after the app
        // has booted. They are in place before the manager starts, so its first events are logged
        // too.
        manager->OnShow += [this](const ShowEv& e) {
            log.push_back(e.ScreenId + (e.IsWillShow() ? " will show" : " did show") +
                          (e.IsDidShow() ? Listed(e.ScreenId) : ""));
        };
        manager->OnHide += [this](const HideEv& e) {
            log.push_back(e.ScreenId + (e.IsWillHide() ? " will hide" : " did hide") +
                          (e.IsDidHide() ? Listed(e.ScreenId) : ""));
        };
    }
    template <class T>
    static T& AddScreen(Node& root, const std::string& id, bool isDefault) {
        auto& s = root.CreateChild(id).AddComponent<T>();
        s.id = id;
        s.isDefault = isDefault;
        return s;
    }
    // Whether the screen is in the shown list at the moment of its did-event.
    std::string Listed(const std::string& id) const {
        // A suffix on a hide means the screen has not left the list yet; on a show it means the
        // screen has already joined it.
        for (VScreen* s : manager->Showings())
            if (s->id == id) return " (listed)";
        return "";
    }
    // Drops the entries the start writes, so a test compares only what it causes itself.
    void Init() {
        manager->InitScreenManager(*starter);
        log.clear();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        for (VScreen* s : manager->Showings()) ids.push_back(s->id);
        return ids;
    }

    Platform::App app;
    Velto::SceneStarter* starter = nullptr;
    VScreenManager* manager = nullptr;
    VScreen* a = nullptr;
    VScreen* b = nullptr;
    SlidingScreen* c = nullptr;
    NotedObject* object = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ScreenManagerTest, StartShowsTheDefaultHidesTheRestAndSetsUpHiddenScreensToo) {
    manager->InitScreenManager(*starter);
    // There is one setup entry, since b alone carries a part, and no hide event for b or c, which
    // end up hidden silently.
    EXPECT_EQ(log, (Log{"init part of b", "a will show", "a did show"}));
    EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
    EXPECT_FALSE(c->IsVisible());
    EXPECT_EQ(Shown(), (Log{"a"}));
    EXPECT_EQ(b->Manager(), manager);
    EXPECT_EQ(b->SceneStarter, starter);
    EXPECT_EQ(object->manager, manager);
}

TEST_F(ScreenManagerTest, ShowingAnotherScreenHidesTheShownOneFirst) {
    Init();
    EXPECT_TRUE(manager->ShowScreen("b"));
    EXPECT_EQ(log, (Log{"a will hide", "a did hide (listed)", "b will show", "b did show"}))
        << "with an instant screen the did-event comes before the list changes";
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    EXPECT_EQ(Shown(), (Log{"b"}));
}

TEST_F(ScreenManagerTest, AStackableManagerKeepsEveryShownScreenOldestFirst) {
    manager->isStackable = true;
    Init();
    EXPECT_TRUE(manager->ShowScreen("b"));
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(Shown(), (Log{"a", "b"}));
    // Hiding picks the screen by id, not the newest: a is the older one, and b stays.
    EXPECT_TRUE(manager->HideScreen("a"));
    EXPECT_EQ(Shown(), (Log{"b"}));
}

struct RefusedCase {
    const char* name;
    const char* id;
    bool flag;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusedCase; it prints the case's name in place of its raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenManagerRefusalTest : public ScreenManagerTest,
                                 public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ScreenManagerRefusalTest, ARequestForNothingNewIsRefusedSilently) {
    Init();
    // An unknown id is refused in the same way as a needless switch: false, no event, and the list
    // as it was.
    EXPECT_FALSE(manager->SwitchView(GetParam().id, GetParam().flag));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Shown(), (Log{"a"}));
}

INSTANTIATE_TEST_SUITE_P(Requests, ScreenManagerRefusalTest,
                         ::testing::Values(RefusedCase{"HideAHiddenScreen", "b", false},
                                           RefusedCase{"ShowTheShownScreen", "a", true},
                                           RefusedCase{"ShowAnUnknownId", "menu", true}));

TEST_F(ScreenManagerTest, WhileAScreenSlidesEverySwitchIsRefusedAndItsDidEventWaitsForTheEnd) {
    Init();
    EXPECT_TRUE(manager->ShowScreen("c"));
    EXPECT_EQ(log, (Log{"a will hide", "a did hide (listed)", "c will show"}));
    EXPECT_TRUE(manager->IsTransitioning());
    EXPECT_FALSE(manager->ShowScreen("b"));
    EXPECT_FALSE(manager->HideScreen("c"));

    c->Finish();
    // c joined the list when its slide began, so its did-event finds it there, unlike that of an
    // instant screen.
    EXPECT_EQ(log.back(), "c did show (listed)");
    EXPECT_TRUE(c->IsVisible());
    EXPECT_TRUE(manager->ShowScreen("b"));
    // Finish is not called for the way out, so c is still sliding here; b is shown without waiting
    // for it.
    EXPECT_EQ(Shown(), (Log{"b"})) << "c left the list as it started hiding";
}

TEST_F(ScreenManagerTest, AFrameUpdatesObjectsFirstThenTheScreensParts) {
    Init();
    manager->UpdateScreenManager(kDt);
    // b is both hidden and inactive, yet its part is updated; a and c add nothing because they
    // carry no parts.
    EXPECT_EQ(log, (Log{"object", "part of b"})) << "hidden screens are updated as well";
}

}  // namespace
