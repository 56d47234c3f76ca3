/*
 * Drives a confirm popup through its life in a simulated scene: the localised question, the slide
 * in and out, the yes and no answers, and its destruction. Show starts a slide, Slide advances it
 * frame by frame, and the callbacks count how often one ends. Taps go through the app's pointer
 * events, so the tests that tap the popup's own buttons slide it in first. Sounds are counted as
 * voices still playing on the simulated device.
 */
#include "ui/TikoUIPopConfirm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WidgetRig.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace {

using Platform::Node;
using Platform::Vec2;
using Tiko::TikoUIPopConfirm;
using WidgetRig::kDt;
using WidgetRig::Near;

constexpr Vec2 kShown{0, 0};
// With the canvas centre at height 320, the popup's centre goes to -280 and its top edge to -130,
// below the screen.
constexpr Vec2 kHidden{0, -600};
// A slide of 0.5 s: 8 frames reach its end, the 9th finishes it.
constexpr int kSlideFrames = 9;

// A 400 x 300 popup, hidden below the screen, with its question and the yes and no buttons inside.
class PopConfirmTest : public WidgetRig::WidgetScene {
  protected:
    PopConfirmTest() {
        Node& node = Box(*canvas, "popup", kHidden, {400, 300});
        popup = &node.AddComponent<TikoUIPopConfirm>();
        popup->txtContent = &node.CreateChild("question").AddComponent<Platform::Text>();
        popup->btnYes = &AnswerButton(node, "yes", {-100, -80});
        popup->btnNo = &AnswerButton(node, "no", {100, -80});
        popup->showPos = kShown;
        popup->hidePos = kHidden;
        popup->sfxYes = "yes";
        popup->sfxNo = "no";
        node.SetActive(false);
    }

    static Platform::Button& AnswerButton(Node& parent, const char* name, Vec2 pos) {
        return Box(parent, name, pos, {120, 80}).AddComponent<Platform::Button>();
    }

    Node& PopupNode() const { return popup->GetNode(); }
    Vec2 Pos() const { return PopupNode().Rect()->AnchoredPosition(); }
    void Slide(int frames) {
        for (int i = 0; i < frames; ++i) {
            app->Step(kDt);
            popup->UpdatePopUp(kDt);
        }
    }
    void ShowNow() {
        popup->Show(true);
        Slide(kSlideFrames);
    }

    TikoUIPopConfirm* popup = nullptr;
};

struct QuestionCase {
    const char* name;
    const char* lang;
    const char* locTextId;
    const char* expected;
};

void PrintTo(const QuestionCase& c, std::ostream* os) {
    *os << c.name;
}

class PopConfirmQuestionTest : public PopConfirmTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(PopConfirmQuestionTest, AsksItsQuestionInTheSelectedLanguage) {
    const QuestionCase& c = GetParam();
    // The placeholder shows that Init writes the text even for an unknown key, where it must
    // become empty.
    popup->txtContent->text = "placeholder";
    Locale().SelectedLang.Next(c.lang);
    // A null id keeps the popup's own default key, whose text the first two cases expect.
    if (c.locTextId) popup->locTextId = c.locTextId;
    popup->Init(*starter);
    EXPECT_EQ(popup->txtContent->text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, PopConfirmQuestionTest,
    ::testing::Values(QuestionCase{"EnglishByDefault", "en", nullptr, "Add another flavour?"},
                      QuestionCase{"French", "fr", nullptr, "Encore une saveur ?"},
                      QuestionCase{"FallingBackToEnglish", "fr", "only_en", "English only"},
                      QuestionCase{"NoTextForAnUnknownKey", "en", "nowhere", ""}));

TEST_F(PopConfirmTest, SlidesInOnceAlongItsCurveAndBackOutBeforeItDeactivates) {
    popup->Init(*starter);
    int shown = 0, again = 0, hidden = 0;
    // This callback must be dropped, not kept for later: hidden is still 0 when the real slide out
    // is under way.
    popup->Show(false, [&] { ++hidden; });
    EXPECT_FALSE(popup->IsSliding()) << "already hidden";

    popup->Show(true, [&] { ++shown; });
    EXPECT_TRUE(PopupNode().ActiveSelf());
    EXPECT_EQ(Pos(), kHidden);
    Slide(2);
    // A quarter of the way, bent right around the control point (50, -250).
    EXPECT_TRUE(Near(Pos(), {18.75f, -431.25f}));
    Slide(kSlideFrames - 2);
    EXPECT_EQ(Pos(), kShown);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(popup->IsSliding());

    popup->Show(true, [&] { ++again; });
    EXPECT_FALSE(popup->IsSliding());
    Slide(kSlideFrames);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(Pos(), kShown);

    popup->Show(false, [&] { ++hidden; });
    Slide(2);
    // The way out bends around the same control point: y = 0.375 * -250 + 0.0625 * -600 = -131.25.
    EXPECT_TRUE(Near(Pos(), {18.75f, -131.25f}));
    // Two frames have run and six more make eight: the full 0.5 s has passed, but only the ninth
    // frame deactivates the popup and runs the callback.
    Slide(kSlideFrames - 3);
    EXPECT_TRUE(PopupNode().ActiveSelf()) << "still on its way out";
    EXPECT_EQ(hidden, 0);
    Slide(1);
    EXPECT_FALSE(PopupNode().ActiveSelf());
    EXPECT_EQ(Pos(), kHidden);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(PopConfirmTest, HidingWhileSlidingInReplacesTheSlideAndDropsItsCallback) {
    int shown = 0, hidden = 0;
    popup->Show(true, [&] { ++shown; });
    Slide(3);
    popup->Show(false, [&] { ++hidden; });
    EXPECT_EQ(Pos(), kShown) << "the way out starts from the shown place";
    Slide(kSlideFrames);
    EXPECT_FALSE(PopupNode().ActiveSelf());
    EXPECT_EQ(Pos(), kHidden);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hidden, 1);
}

TEST_F(PopConfirmTest, ASlideStartedWhenTheLastOneEndsRunsToItsOwnEnd) {
    ShowNow();
    int shownAgain = 0;
    // The callback starts a new slide while the old one is finishing, so the popup must be done
    // with its own state before it calls back; clearing the slide or deactivating afterwards would
    // undo the new Show.
    popup->Show(false, [&] { popup->Show(true, [&] { ++shownAgain; }); });
    Slide(kSlideFrames);
    EXPECT_TRUE(PopupNode().ActiveSelf());
    EXPECT_TRUE(popup->IsSliding());
    Slide(kSlideFrames);
    EXPECT_EQ(Pos(), kShown);
    EXPECT_EQ(shownAgain, 1);
}

TEST_F(PopConfirmTest, EveryListenerPlaysItsSoundBeforeItsActionAndTheyAddUpUntilReset) {
    popup->Init(*starter);
    ShowNow();
    std::vector<int> yesSoundingAtAnswer;
    int noes = 0;
    auto yes = [&] { yesSoundingAtAnswer.push_back(Sounding("yes")); };
    popup->Yes(yes).Yes(yes).No([&] { ++noes; });

    Tap(popup->btnYes->GetNode());
    // Each listener starts its own voice and no frame passes between them, so the first action
    // hears one voice and the second hears two.
    EXPECT_EQ(yesSoundingAtAnswer, (std::vector<int>{1, 2}));
    EXPECT_EQ(Sounding("no"), 0);
    EXPECT_EQ(noes, 0);
    Tap(popup->btnNo->GetNode());
    EXPECT_EQ(noes, 1);
    EXPECT_EQ(Sounding("no"), 1);

    app->Step(0.5f);  // the answers' sounds end
    popup->Reset();
    Tap(popup->btnYes->GetNode());
    Tap(popup->btnNo->GetNode());
    EXPECT_EQ(yesSoundingAtAnswer.size(), 2u);
    EXPECT_EQ(noes, 1);
    EXPECT_EQ(Sounding("yes") + Sounding("no"), 0);

    int later = 0;
    // Reset removes the listeners but leaves the buttons usable for new ones.
    popup->Yes([&] { ++later; });
    Tap(popup->btnYes->GetNode());
    EXPECT_EQ(later, 1);
}

TEST_F(PopConfirmTest, ResettingFromAnAnswerSilencesTheListenersStillToCome) {
    popup->Init(*starter);
    ShowNow();
    int first = 0, second = 0;
    popup->Yes([&] {
        ++first;
        popup->Reset();
        popup->Show(false);
    });
    popup->Yes([&] { ++second; });
    Tap(popup->btnYes->GetNode());
    // No frame runs between the taps, so the popup has not moved yet; first stays at 1 because
    // Reset removed its listener.
    Tap(popup->btnYes->GetNode());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The one voice is the first listener's: the second is stopped before its sound as well as its
    // action.
    EXPECT_EQ(Sounding("yes"), 1);
}

TEST_F(PopConfirmTest, ButtonsThatOutliveThePopupNoLongerCallIt) {
    // Buttons of their own elsewhere on the canvas, taken by a popup that then goes away.
    Platform::Button& yes = AnswerButton(*canvas, "outsideYes", {300, 200});
    popup->btnYes = &yes;
    popup->Init(*starter);
    int answers = 0;
    popup->Yes([&] { ++answers; });
    Node::Destroy(&PopupNode());
    app->Step(kDt);
    Tap(yes.GetNode());
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(Sounding("yes"), 0);
    // The popup must take its subscriptions off buttons that live on, or a later tap would run a
    // callback of a destroyed object.
    EXPECT_FALSE(yes.OnClick.HasSubscribers());
}

}  // namespace
