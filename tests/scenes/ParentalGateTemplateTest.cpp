/*
 * Plays the parental gate the way a finger does, tapping its keys and reading back the gate's
 * state and the links that were opened. A test opens the gate for an address, answers the
 * multiplication it asks and then checks whether the link went out, the gate closed or it went
 * into its rest. Random draws decide the factors and the order of the keys, so tests that depend
 * on them seed the generator first. The fixture boots the scene once per test, and questions asked
 * within one test share that gate.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/MathExtensions.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/LinksRig.h"

namespace {

using LinksRig::LinksScene;

// The links are written before the boot, so the scene starts with them in place.
class ParentalGateTest : public LinksScene {
  protected:
    ParentalGateTest() {
        WriteLinks(LinksRig::kFixtureLinks);
        Boot();
    }
    static constexpr const char* kUrl = "https://example.org/page";
};

}  // namespace

TEST_F(ParentalGateTest, ARightAnswerTypedOnTheKeypadOpensTheLink) {
    std::vector<std::string> opened;
    // The lambda writes into opened, which is declared before the subscription and so outlives it.
    auto sub = Gate().OnOpened += [&](const std::string& url) { opened.push_back(url); };
    ASSERT_TRUE(Tiko::TikoParentalGate::Open(kUrl));
    app->Step(LinksRig::kDt);
    ASSERT_TRUE(Gate().IsShowing());
    EXPECT_TRUE(GateNode("Gate").ActiveInHierarchy());

    const std::string answer = RightAnswer();
    // The answer, its last digit taken back and typed again (an answer may fill every place of the keypad).
    TypeOnGate(answer, false);
    Tap(GateNode("KeyBack"));
    // With an answer of 144 the gate now holds "14". With a one-digit answer such as 6 it holds
    // nothing, and the empty substring still matches.
    EXPECT_EQ(Gate().Typed(), answer.substr(0, answer.size() - 1));
    TypeOnGate(answer.substr(answer.size() - 1), false);
    EXPECT_TRUE(Gate().IsShowing()) << "digits are not an answer until the tick";
    EXPECT_EQ(Gate().Typed(), answer);
    EXPECT_TRUE(Opened().empty());
    Tap(GateNode("KeyOk"));

    // The rig's record and the event each hold one entry, so the link was opened once and
    // announced once.
    EXPECT_EQ(Opened(), std::vector<std::string>{kUrl});
    EXPECT_EQ(opened, std::vector<std::string>{kUrl});
    EXPECT_FALSE(Gate().IsShowing());
    EXPECT_FALSE(GateNode("Gate").ActiveSelf());
}

TEST_F(ParentalGateTest, AWrongAnswerOrTheCloseButtonClosesTheGateWithoutOpeningAnything) {
    int closed = 0;
    auto sub = Gate().OnClosed += [&] { ++closed; };

    ASSERT_TRUE(Tiko::TikoParentalGate::Open(kUrl));
    // One wrong answer is enough to close the gate, and it raises the same event as the close
    // button below.
    TypeOnGate(WrongAnswer());
    EXPECT_FALSE(Gate().IsShowing());
    EXPECT_EQ(closed, 1);

    ASSERT_TRUE(Tiko::TikoParentalGate::Open(kUrl));
    Tap(GateNode("BtnClose"));
    EXPECT_FALSE(Gate().IsShowing());
    EXPECT_EQ(closed, 2);

    // Keys of a closed gate take no taps.
    TypeOnGate(RightAnswer());
    EXPECT_TRUE(Opened().empty());
}

TEST_F(ParentalGateTest, OnlyPlainWebAddressesAreEverAsked) {
    // Open must refuse by its return value and leave the gate hidden. The list has an empty text,
    // three schemes that are not web ones and a text with no scheme.
    for (const char* url :
         {"", "file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "not a url"}) {
        EXPECT_FALSE(Tiko::TikoParentalGate::Open(url)) << url;
        EXPECT_FALSE(Gate().IsShowing()) << url;
    }
}

TEST_F(ParentalGateTest, QuestionsHaveAnswersOfOneTwoAndThreeDigitsInWordsOfTheChosenLanguage) {
    std::set<std::size_t> lengths;
    std::set<int> answers;
    // Fixed seeds make the 200 questions the same on every run, so the spread checked below cannot
    // fail by bad luck.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Velto::MathExtensions::Seed(seed);
        ASSERT_TRUE(Gate().Ask(kUrl));
        const int a = Gate().FactorA(), b = Gate().FactorB();
        EXPECT_GE(a, 2);
        EXPECT_LE(a, 12);
        EXPECT_GE(b, 2);
        EXPECT_LE(b, 12);
        // Factors from 2 to 12 give products from 2 x 2 = 4 to 12 x 12 = 144, so one, two and
        // three digits can all occur.
        lengths.insert(std::to_string(a * b).size());
        answers.insert(a * b);
        Gate().Close();
    }
    EXPECT_EQ(lengths, (std::set<std::size_t>{1, 2, 3})) << "counting taps tells nothing";
    // The factors allow 53 different products, so more than 40 means the questions cover most of
    // them.
    EXPECT_GT(answers.size(), 40u);
    // The same seed asks the same question.
    Velto::MathExtensions::Seed(7);
    ASSERT_TRUE(Gate().Ask(kUrl));
    const int a = Gate().FactorA(), b = Gate().FactorB();
    Gate().Close();
    Velto::MathExtensions::Seed(7);
    // This question stays open, and the sentences below are read from it using the same a and b.
    ASSERT_TRUE(Gate().Ask(kUrl));
    EXPECT_EQ(Gate().FactorA(), a);
    EXPECT_EQ(Gate().FactorB(), b);

    // Both word lists are indexed by the factor itself; places 0 and 1 are empty because factors
    // start at 2. Factors 3 and 4 give "What is three times four?".
    const std::vector<std::string> english = {"",      "",      "two",  "three", "four",   "five",  "six",
                                              "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    EXPECT_EQ(Gate().Question(), "What is " + english[a] + " times " + english[b] + "?");
    // Only the language changes, with no new question asked, so the sentence must follow the
    // language while the factors stay.
    Engine().GetSystem<Velto::VLocaleSystem>()->SelectedLang.Next("de");
    const std::vector<std::string> german = {"",       "",     "zwei", "drei", "vier", "fünf", "sechs",
                                             "sieben", "acht", "neun", "zehn", "elf",  "zwölf"};
    EXPECT_EQ(Gate().Question(), "Wie viel ist " + german[a] + " mal " + german[b] + "?");
}

// A child who learned where "1 2" was tapped last time finds other digits there now.
TEST_F(ParentalGateTest, TheDigitsStandInAnotherOrderAtEveryQuestionAndASeedRepeatsIt) {
    // Lists the key centres in digit order, so two lists are equal only when every digit stands
    // where it stood before.
    auto places = [&] {
        std::vector<std::pair<float, float>> at;
        for (int d = 0; d <= 9; ++d) {
            const Platform::Vec2 p = ScreenOf(GateNode("Key" + std::to_string(d)));
            at.emplace_back(p.x, p.y);
        }
        return at;
    };
    // Seeded once for all five questions: each draws further along the same sequence, which is why
    // their layouts can differ.
    Velto::MathExtensions::Seed(3);
    std::set<std::vector<std::pair<float, float>>> seen;
    std::vector<std::pair<float, float>> first;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Gate().Ask(kUrl));
        if (i == 0) first = places();
        seen.insert(places());
        const auto now = places();
        // Two keys on one spot would collapse into one entry and leave fewer than ten.
        const std::set<std::pair<float, float>> distinct(now.begin(), now.end());
        EXPECT_EQ(distinct.size(), 10u) << "one key to a place";
        Gate().Close();
    }
    EXPECT_EQ(seen.size(), 5u);
    Velto::MathExtensions::Seed(3);
    ASSERT_TRUE(Gate().Ask(kUrl));
    EXPECT_EQ(places(), first);
    // Typing finds the keys wherever they are.
    TypeOnGate(RightAnswer());
    EXPECT_EQ(Opened(), std::vector<std::string>{kUrl});
}

// Tapping on and on: three wrong answers in a row and the gate rests a minute, showing a shut padlock,
// and opens nothing even for the right answer; after the minute it asks again.
TEST_F(ParentalGateTest, ThreeWrongAnswersInARowRestTheGateForAMinute) {
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Tiko::TikoParentalGate::Open(kUrl));
        TypeOnGate(WrongAnswer());
        EXPECT_FALSE(Gate().IsShowing()) << i;
    }
    ASSERT_TRUE(Tiko::TikoParentalGate::Open(kUrl));
    TypeOnGate(WrongAnswer());
    // The first two wrong answers closed the gate, but the third leaves it up with the padlock
    // part in place of the question.
    EXPECT_TRUE(Gate().IsResting());
    EXPECT_TRUE(GateNode("Resting").ActiveInHierarchy()) << "the padlock shows at once";
    EXPECT_FALSE(GateNode("Asking").ActiveInHierarchy());

    app->Step(LinksRig::kDt);
    Tap(GateNode("BtnClose"));
    EXPECT_FALSE(Gate().IsShowing());
    ASSERT_TRUE(Tiko::TikoParentalGate::Open(kUrl)) << "asked while resting, it shows the padlock";
    EXPECT_TRUE(GateNode("Resting").ActiveInHierarchy());
    TypeOnGate(RightAnswer());
    EXPECT_TRUE(Opened().empty());
    const auto& timer = *GateNode("Timer").GetComponent<Platform::Image>();
    const float before = timer.fillAmount;
    // The steps are counted against the length of the rest: 480 end partway through it and the 496
    // after them go past its end. A change to kDt or to the rest needs new counts.
    for (int i = 0; i < 16 * 30; ++i) app->Step(LinksRig::kDt);
    EXPECT_LT(timer.fillAmount, before) << "the ring empties as the minute passes";
    EXPECT_GT(timer.fillAmount, 0.0f);
    EXPECT_TRUE(Gate().IsResting());
    for (int i = 0; i < 16 * 31; ++i) app->Step(LinksRig::kDt);
    EXPECT_FALSE(Gate().IsResting());

    // The gate stayed up through the rest, so it is closed and opened again to get a question.
    Tap(GateNode("BtnClose"));
    ASSERT_TRUE(Tiko::TikoParentalGate::Open(kUrl));
    EXPECT_TRUE(GateNode("Asking").ActiveInHierarchy());
    TypeOnGate(RightAnswer());
    EXPECT_EQ(Opened(), std::vector<std::string>{kUrl});
}

TEST_F(ParentalGateTest, EveryKeyIsAGrownUpSizedTarget) {
    for (const char* key : {"Key0", "Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7", "Key8", "Key9",
                            "KeyOk", "KeyBack"}) {
        // Both sides are checked for the keys, while the close button is held to its width alone.
        const Platform::Vec2 size = GateNode(key).Rect()->Size();
        EXPECT_GE(size.x, 96) << key;
        EXPECT_GE(size.y, 96) << key;
    }
    EXPECT_GE(GateNode("BtnClose").Rect()->Size().x, 96);
}
