/*
 * Puts the parental gate over the menu on each listed device and checks that its board and keys
 * fit the screen, first while it asks for a product, then while it rests. SetUp opens the device,
 * boots the menu and only then fetches the gate from the engine. The test works the gate by direct
 * calls instead of touches, and one layout check serves both states.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/VEngine.h"
#include "e2e/ScreenRig.h"
#include "input/VTappableUI.h"
#include "platform/scene/Node.h"
#include "platform/ui/UIRect.h"
#include "ui/TikoParentalGate.h"

#ifdef ICECREAM_HAVE_SDL

using ScreenTest::Device;

namespace ScreenTest {
// Has to sit in Device's namespace, where gtest finds it by argument-dependent lookup. Being
// static, it can be defined again in another test file without a clash at link time.
static void PrintTo(const Device& d, std::ostream* os) {
    *os << d.name;
}
}  // namespace ScreenTest

namespace {

/// The gate over the real menu, drawn offscreen, asking and then resting after three wrong answers.
/// ICECREAM_SHOT_DIR, when set, keeps the pictures for a look.
class ParentalGateScreenTest : public ScreenTest::ScreenRig, public ::testing::WithParamInterface<Device> {
  protected:
    void SetUp() override {
        const Device& d = GetParam();
        Open(d.width, d.height, d.dpi);
        app->Boot("Menu");
        Step(2);
        gate = Velto::VEngine::Instance()->GetSystem<Tiko::TikoParentalGate>();
        ASSERT_NE(gate, nullptr);
    }
    Platform::Node& Ui(const std::string& name) const { return *gate->GetNode().FindDeep(name); }
    void Shoot(const std::string& what) {
        Step(1);
        ASSERT_TRUE(sdl->SaveScreenshot(ShotFile("gate_" + what + "_" + GetParam().name + ".png")));
    }
    /// The board is on the screen, every key that shows inside it, and the close button on its corner
    /// on the screen too.
    void ExpectKeysOnTheBoard() {
        // Corner 0 is the lower left and corner 2 the upper right, in screen pixels; half a pixel
        // of slack absorbs rounding.
        const auto board = Ui("Board").Rect()->WorldCorners();
        EXPECT_GE(board[0].x, -0.5f);
        EXPECT_GE(board[0].y, -0.5f);
        EXPECT_LE(board[2].x, static_cast<float>(GetParam().width) + 0.5f);
        EXPECT_LE(board[2].y, static_cast<float>(GetParam().height) + 0.5f);
        const auto close = Ui("BtnClose").Rect()->WorldCorners();
        EXPECT_LE(close[2].x, static_cast<float>(GetParam().width) + 0.5f);
        EXPECT_LE(close[2].y, static_cast<float>(GetParam().height) + 0.5f);
        for (auto* key : Ui("Board").GetComponentsInChildren<Velto::TwoDee::VTappableUI>()) {
            // Hidden keys are passed over, so the check holds while resting too. The close button
            // may stick out of the board and was measured against the screen above.
            if (!key->GetNode().ActiveInHierarchy() || key->GetNode().Name() == "BtnClose") continue;
            const auto c = key->GetNode().Rect()->WorldCorners();
            EXPECT_GE(c[0].x, board[0].x - 0.5f) << key->GetNode().Name();
            EXPECT_GE(c[0].y, board[0].y - 0.5f) << key->GetNode().Name();
            EXPECT_LE(c[2].x, board[2].x + 0.5f) << key->GetNode().Name();
            EXPECT_LE(c[2].y, board[2].y + 0.5f) << key->GetNode().Name();
        }
    }

    Tiko::TikoParentalGate* gate = nullptr;
};

TEST_P(ParentalGateScreenTest, AsksOnTheBoardAndRestsBehindAPadlock) {
    const std::string url = "https://example.org/page";
    ASSERT_TRUE(gate->Ask(url));
    gate->Press(1);
    ExpectKeysOnTheBoard();
    Shoot("asking");
    for (int i = 0; i < Tiko::TikoParentalGate::kMaxWrong; ++i) {
        // The first round answers the question already open; each later one has to ask again.
        if (i > 0) {
            ASSERT_TRUE(gate->Ask(url));
        }
        // One more than the product is wrong for any factors: 6 and 7 give 43, pressed as 4 and
        // then 3.
        for (char d : std::to_string(gate->FactorA() * gate->FactorB() + 1)) gate->Press(d - '0');
        gate->PressOk();
    }
    ASSERT_TRUE(gate->IsResting());
    EXPECT_TRUE(Ui("Resting").ActiveInHierarchy());
    EXPECT_TRUE(Ui("BtnClose").ActiveInHierarchy()) << "a grown-up can still close it";
    ExpectKeysOnTheBoard();
    Step(60 * 20);
    Shoot("resting");
}

// The device name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Devices, ParentalGateScreenTest, ::testing::ValuesIn(ScreenTest::kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#endif
