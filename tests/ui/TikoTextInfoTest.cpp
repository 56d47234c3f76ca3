/*
 * Checks a caption that appears in capitals, rises to its home position while it changes colour
 * and fades, then hides its node. Show sets the text and the starting look at once, and later
 * updates move the caption along. A frame here is one app step followed by one UpdateTxtInfo call.
 * Another Show restarts the run, and a text with nothing in it leaves the caption untouched.
 */
#include "ui/TikoTextInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "WidgetRig.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace {

using Platform::Color;
using Platform::Node;
using Tiko::TikoTextInfo;
using WidgetRig::kDt;
using WidgetRig::Near;

// A one-second caption at home (30, 100) that starts 40 units lower, red turning blue as it fades.
// 16 frames reach the end of the second, the 17th finishes it.
class TextInfoTest : public WidgetRig::WidgetScene {
  protected:
    TextInfoTest() {
        Node& node = canvas->CreateChild("caption");
        node.AddComponent<Platform::UIRect>().SetAnchoredPosition({30, 100});
        text = &node.AddComponent<Platform::Text>();
        text->text = "before";
        info = &node.AddComponent<TikoTextInfo>();
        info->txt = text;
        info->colStart = {1, 0, 0, 1};
        info->colEnd = {0, 0, 1, 1};
        info->offsetY = 40;
        // Init comes after the home position, the colours and the offset are set. The node is then
        // switched off, so a test that finds it active knows Show did that.
        info->Init();
        node.SetActive(false);
    }

    bool Visible() const { return info->GetNode().ActiveSelf(); }
    Platform::Vec2 Pos() const { return info->GetNode().Rect()->AnchoredPosition(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Step(kDt);
            info->UpdateTxtInfo(kDt);
        }
    }

    Platform::Text* text = nullptr;
    TikoTextInfo* info = nullptr;
};

struct Moment {
    int frames;  // since the previous row
    Color color;
    float y;
};

TEST_F(TextInfoTest, ShowsTheNameInCapitalsRisingHomeWhileItFadesThenHides) {
    info->Show("Mango");
    EXPECT_TRUE(Visible());
    EXPECT_EQ(text->text, "MANGO");

    // The first row is read right after Show, before a frame has run. Four frames are a quarter of
    // the run: y is 60 + 40 * 0.25 = 70 and red has gone from 1 to 0.75. Alpha falls to 0 although
    // both colours have alpha 1, so the fade comes on top of the colour change.
    const Moment moments[] = {
        {0, {1, 0, 0, 1}, 60},          {4, {0.75f, 0, 0.25f, 0.75f}, 70},
        {4, {0.5f, 0, 0.5f, 0.5f}, 80}, {4, {0.25f, 0, 0.75f, 0.25f}, 90},
        {4, {0, 0, 1, 0}, 100},
    };
    for (const Moment& m : moments) {
        Frames(m.frames);
        SCOPED_TRACE(m.y);
        EXPECT_TRUE(Visible());
        EXPECT_TRUE(Near(text->color.r, m.color.r));
        EXPECT_TRUE(Near(text->color.g, m.color.g));
        EXPECT_TRUE(Near(text->color.b, m.color.b));
        EXPECT_TRUE(Near(text->color.a, m.color.a));
        EXPECT_TRUE(Near(Pos(), {30, m.y}));
    }
    Frames(1);
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(info->IsShowing());
    EXPECT_TRUE(Near(Pos(), {30, 100})) << "it ends at home, ready for the next caption";
}

class TextInfoNothingTest : public TextInfoTest,
                            public ::testing::WithParamInterface<std::optional<std::string_view>> {};

TEST_P(TextInfoNothingTest, AnAbsentOrEmptyTextShowsNothing) {
    info->Show(GetParam());
    Frames(2);
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(info->IsShowing());
    // Neither the new text nor the starting red may have been applied, even for a moment that
    // hiding would cover up.
    EXPECT_EQ(text->text, "before");
    EXPECT_EQ(text->color, Color::White());
}

INSTANTIATE_TEST_SUITE_P(Texts, TextInfoNothingTest,
                         ::testing::Values(std::nullopt, std::optional<std::string_view>("")),
                         [](const auto& i) { return std::string(i.param ? "Empty" : "None"); });

TEST_F(TextInfoTest, ANewCaptionReplacesOneStillOnScreenAndRunsItsFullTime) {
    info->Show("Mango");
    // Twelve frames leave the first caption five short of hiding, so the eight after the second
    // Show go past that point.
    Frames(12);
    info->Show("kiwi");
    EXPECT_EQ(text->text, "KIWI");
    EXPECT_TRUE(Near(text->color.a, 1));
    EXPECT_TRUE(Near(Pos(), {30, 60}));
    Frames(8);
    EXPECT_TRUE(Visible()) << "the first caption's end does not hide the second";
    Frames(8);
    EXPECT_TRUE(Visible());
    Frames(1);
    EXPECT_FALSE(Visible());
}

struct CapitalsCase {
    const char* text;
    const char* expected;
};

void PrintTo(const CapitalsCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class TextInfoCapitalsTest : public TextInfoTest, public ::testing::WithParamInterface<CapitalsCase> {};

TEST_P(TextInfoCapitalsTest, WritesTheLettersOfOurLanguagesInCapitals) {
    info->Show(GetParam().text);
    EXPECT_EQ(text->text, GetParam().expected);
}

// One fixed shift would not do. In Latin-1 a capital lies 0x20 below its small letter, yet that
// shift would turn ÷ into × and ÿ into ß, so ÷ must stay and ÿ becomes Ÿ. In the next block the
// two forms are neighbours, but small ğ has an odd code and small ł and ź even ones. The letters
// ß, ı, ŉ and ſ are expected unchanged, as are the euro sign and the Cyrillic word.
INSTANTIATE_TEST_SUITE_P(Names, TextInfoCapitalsTest,
                         ::testing::Values(CapitalsCase{"Vanilla Cloud 2", "VANILLA CLOUD 2"},
                                           CapitalsCase{"crème brûlée", "CRÈME BRÛLÉE"},
                                           CapitalsCase{"piña", "PIÑA"},
                                           CapitalsCase{"œuf à la fraise", "ŒUF À LA FRAISE"},
                                           CapitalsCase{"süß", "SÜß"}, CapitalsCase{"3 ÷ 4 ÿ", "3 ÷ 4 Ÿ"},
                                           CapitalsCase{"€uro мята", "€URO мята"},
                                           CapitalsCase{"źdźbło, ściółka i łąka", "ŹDŹBŁO, ŚCIÓŁKA I ŁĄKA"},
                                           CapitalsCase{"ğ ı ĳ ŉ ſ", "Ğ ı Ĳ ŉ ſ"}),
                         [](const auto& i) {
                             // GoogleTest takes only ASCII letters, digits and underscores in
                             // these names. Testing c >= 0 first keeps negative bytes of accented
                             // letters away from isalnum, which is undefined for them.
                             std::string n;
                             for (const char c : std::string(i.param.text))
                                 if (c >= 0 && std::isalnum(c)) n += c;
                             // The index keeps names distinct when few letters survive: süß
                             // becomes s_4.
                             return n + "_" + std::to_string(i.index);
                         });

}  // namespace
