/*
 * Drives the gate that stands between a link and the browser. A test asks for an address through
 * Open or Ask, types on the keypad or taps the close button, then reads what was opened and
 * whether the gate is still up. The fixture writes the links file and boots the scene in its
 * constructor, so a test body starts with a running app. The question is drawn from the shared
 * random generator, which is why the arithmetic test seeds it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MathExtensions.h"
#include "platform/UIRect.h"
#include "scenes/LinksRig.h"

namespace {

using LinksRig::LinksScene;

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
    // The handler writes to opened by reference, so the vector is declared first and outlives the
    // subscription.
    auto sub = Gate().OnOpened += [&](const std::string& url) { opened.push_back(url); };
    ASSERT_TRUE(Tiko::TikoParentalGate::Open(kUrl));
    app->Step(LinksRig::kDt);
    ASSERT_TRUE(Gate().IsShowing());
    EXPECT_TRUE(GateNode("Gate").ActiveInHierarchy());

    const std::string answer = RightAnswer();
    // The gate judges the answer once its digits are complete. For 3 times 4 the first call types
    // "1" and leaves the gate up, the second types "2" and settles it.
    TypeOnGate(answer.substr(0, 1));
    EXPECT_TRUE(Gate().IsShowing()) << "one digit is not an answer yet";
    EXPECT_TRUE(Opened().empty());
    TypeOnGate(answer.substr(1));

    EXPECT_EQ(Opened(), std::vector<std::string>{kUrl});
    EXPECT_EQ(opened, std::vector<std::string>{kUrl});
    EXPECT_FALSE(Gate().IsShowing());
    EXPECT_FALSE(GateNode("Gate").ActiveSelf());
}

TEST_F(ParentalGateTest, AWrongAnswerOrTheCloseButtonClosesTheGateWithoutOpeningAnything) {
    int closed = 0;
    auto sub = Gate().OnClosed += [&] { ++closed; };

    ASSERT_TRUE(Tiko::TikoParentalGate::Open(kUrl));
    TypeOnGate(WrongAnswer());
    EXPECT_FALSE(Gate().IsShowing());
    EXPECT_EQ(closed, 1);

    ASSERT_TRUE(Tiko::TikoParentalGate::Open(kUrl));
    Tap(GateNode("BtnClose"));
    EXPECT_FALSE(Gate().IsShowing());
    // One wrong answer ends the question without a second try, and both ways out raise OnClosed
    // once, so the count goes 1, then 2.
    EXPECT_EQ(closed, 2);

    // Keys of a closed gate take no taps.
    TypeOnGate(RightAnswer());
    EXPECT_TRUE(Opened().empty());
}

TEST_F(ParentalGateTest, OnlyPlainWebAddressesAreEverAsked) {
    for (const char* url :
         {"", "file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "not a url"}) {
        EXPECT_FALSE(Tiko::TikoParentalGate::Open(url)) << url;
        EXPECT_FALSE(Gate().IsShowing()) << url;
    }
}

TEST_F(ParentalGateTest, QuestionsAreTwoDigitProductsInWordsOfTheChosenLanguage) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Velto::MathExtensions::Seed(seed);
        ASSERT_TRUE(Gate().Ask(kUrl));
        const int a = Gate().FactorA(), b = Gate().FactorB();
        EXPECT_GE(a, 2);
        EXPECT_LE(a, 9);
        EXPECT_GE(b, 2);
        EXPECT_LE(b, 9);
        // Two factors of at least 2 could still give one digit: 2 x 4 = 8 is ruled out, 2 x 5 = 10
        // is allowed and 9 x 9 = 81 is the top. The keypad tests rely on this when they split an
        // answer after its first digit.
        EXPECT_GE(a * b, 10) << a << " x " << b;
        Gate().Close();
    }
    // The same seed asks the same question.
    Velto::MathExtensions::Seed(7);
    ASSERT_TRUE(Gate().Ask(kUrl));
    const int a = Gate().FactorA(), b = Gate().FactorB();
    Gate().Close();
    Velto::MathExtensions::Seed(7);
    ASSERT_TRUE(Gate().Ask(kUrl));
    EXPECT_EQ(Gate().FactorA(), a);
    EXPECT_EQ(Gate().FactorB(), b);

    // Indexed by the factor itself, so places 0 and 1 stay blank: factors 3 and 4 read "What is
    // three times four?".
    const std::vector<std::string> english = {"",     "",    "two",   "three", "four",
                                              "five", "six", "seven", "eight", "nine"};
    EXPECT_EQ(Gate().Question(), "What is " + english[a] + " times " + english[b] + "?");
    // The language changes while the question is up. The wording has to follow without another
    // Ask, and the factors stay as they were.
    Engine().GetSystem<Velto::VLocaleSystem>()->SelectedLang.Next("de");
    const std::vector<std::string> german = {"",     "",      "zwei",   "drei", "vier",
                                             "fünf", "sechs", "sieben", "acht", "neun"};
    EXPECT_EQ(Gate().Question(), "Wie viel ist " + german[a] + " mal " + german[b] + "?");
}

TEST_F(ParentalGateTest, EveryKeyIsAGrownUpSizedTarget) {
    for (int d = 0; d <= 9; ++d) {
        const Platform::Vec2 size = GateNode("Key" + std::to_string(d)).Rect()->Size();
        EXPECT_GE(size.x, 96) << d;
        EXPECT_GE(size.y, 96) << d;
    }
    EXPECT_GE(GateNode("BtnClose").Rect()->Size().x, 96);
}
