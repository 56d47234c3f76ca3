/*
 * Steps a panel's slide frame by frame and checks its fade, its path, its visibility and its
 * flags. The fixture builds a hidden node tree and hands the group and the content to the panel;
 * Show starts a slide and Frames moves it on. One parameterised test covers both directions, and
 * another covers calls that have no effect. The results show up in the nodes, so the checks read
 * the group and the content's position directly.
 */
#include "ui/TikoTweenPanel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "WidgetRig.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIRect.h"

namespace {

using Platform::Node;
using Platform::Vec2;
using Tiko::TikoTweenPanel;
using WidgetRig::kDt;
using WidgetRig::Near;

// A hidden panel whose content slides. A slide of 0.3 s is seen at 0.2083, 0.4167, 0.625 and 0.8333
// of the way and ends on the 5th frame.
class TweenPanelTest : public WidgetRig::WidgetScene {
  protected:
    TweenPanelTest() {
        Node& node = canvas->CreateChild("panel");
        node.AddComponent<Platform::UIRect>();
        group = &node.AddComponent<Platform::CanvasGroup>();
        content = &node.CreateChild("content").AddComponent<Platform::UIRect>();
        node.SetActive(false);
        panel.emplace(*group, *content);
    }

    bool Visible() const { return group->GetNode().ActiveSelf(); }
    // The panel is no component of the scene, so each app step is followed by its own Update with
    // the same time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Step(kDt);
            panel->Update(kDt);
        }
    }
    void Slide(bool flag) {
        panel->Show(flag);
        Frames(5);
    }

    Platform::CanvasGroup* group = nullptr;
    Platform::UIRect* content = nullptr;
    // Optional because the panel needs the group and content, which exist only once the
    // constructor body has built them.
    std::optional<TikoTweenPanel> panel;
};

struct SlideCase {
    const char* name;
    bool flag;
    float alphaStart, alphaMid, alphaEnd;
    Vec2 posStart, posMid, posEnd;  // posMid after two frames (t = 5/12)
};

void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenPanelSlideTest : public TweenPanelTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(TweenPanelSlideTest, FadesWhileTheContentSwingsAlongItsCurve) {
    const SlideCase& c = GetParam();
    // The way out needs a shown panel first: the fixture starts hidden, where Show(false) does
    // nothing.
    if (!c.flag) Slide(true);
    panel->Show(c.flag);
    EXPECT_TRUE(Visible()) << "visible from the start of the slide";
    EXPECT_TRUE(panel->IsAnimating());
    EXPECT_TRUE(Near(group->alpha, c.alphaStart));
    EXPECT_TRUE(Near(content->AnchoredPosition(), c.posStart));
    Frames(2);
    EXPECT_TRUE(Near(group->alpha, c.alphaMid));
    // On the way in, x = 2 * 7/12 * 5/12 * 50 = 24.3056 and y = 49/144 * -300 + 70/144 * -50 =
    // -126.3889.
    EXPECT_TRUE(Near(content->AnchoredPosition(), c.posMid));
    Frames(2);
    EXPECT_TRUE(Visible());
    Frames(1);
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_EQ(panel->IsShowing(), c.flag);
    EXPECT_EQ(Visible(), c.flag);
    EXPECT_EQ(group->alpha, c.alphaEnd);
    EXPECT_EQ(content->AnchoredPosition(), c.posEnd);
}

// Control points: (50, -50) on the way in, (-50, -50) on the way out.
INSTANTIATE_TEST_SUITE_P(
    Directions, TweenPanelSlideTest,
    ::testing::Values(SlideCase{"In", true, 0, 5.0f / 12, 1, {0, -300}, {24.3056f, -126.3889f}, {0, 0}},
                      SlideCase{"Out", false, 1, 7.0f / 12, 0, {0, 0}, {-24.3056f, -76.3889f}, {0, -300}}));

TEST_F(TweenPanelTest, IgnoresCallsWhileSlidingAndCallsThatChangeNothing) {
    panel->Show(false);
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_FALSE(Visible());

    panel->Show(true);
    Frames(2);
    // Dropped rather than queued: the 2 + 3 frames complete the slide in, and the panel stays
    // shown.
    panel->Show(false);
    Frames(3);
    EXPECT_TRUE(panel->IsShowing()) << "the slide in ran to its end";
    EXPECT_TRUE(Visible());
    EXPECT_EQ(group->alpha, 1);

    panel->Show(true);
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_EQ(content->AnchoredPosition(), (Vec2{0, 0}));
}

}  // namespace
