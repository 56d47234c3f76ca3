/*
 * Builds the parental gate as a node with its own canvas. The builder creates a child that holds a
 * full-screen shade and, over it, the board with the question, the answer and ten digit keys.
 * Pointers to these parts go into the gate component, which runs the question from there; nothing
 * here sets a question or reacts to a key.
 */
#include "scenes/ParentalGateTemplate.h"

#include <string>

#include "input/VTappableUI.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Graphic.h"
#include "platform/UIRect.h"
#include "scenes/SceneKit.h"
#include "ui/TikoParentalGate.h"

namespace Scenes {
namespace {

// Over the settings panel (50), under the loading cover (100) and the scene loader (1000).
constexpr int kSortingOrder = 60;
constexpr Platform::Vec2 kBoardSize{720, 560};
// Wide enough for a grown-up's thumb on a phone.
constexpr Platform::Vec2 kKeySize{104, 104};
// Keys are 104 wide, so a step of 122 leaves 18 units between them, and five columns take 4 * 122
// + 104 = 592 of the board's 720.
constexpr float kKeyStep = 122;

}  // namespace

Platform::NodeTemplate ParentalGateTemplate() {
    return {
        "TikoParentalGate", [](Platform::Node& node) {
            node.AddComponent<Platform::Canvas>().sortingOrder = kSortingOrder;
            node.AddComponent<Platform::CanvasScaler>();
            auto& gate = node.AddComponent<Tiko::TikoParentalGate>();

            Platform::Node& root = node.CreateChild("Gate");
            root.AddComponent<Platform::UIRect>().Stretch();
            // The panel is a child of the node with the gate component, so switching it off leaves
            // the gate itself active.
            gate.panel = &root;

            // Dims the game and takes every touch that misses the board.
            Platform::Node& shade = root.CreateChild("Shade");
            shade.AddComponent<Platform::UIRect>().Stretch();
            shade.AddComponent<Platform::Image>().color = Platform::Color::FromHex("#7A4A2E99");

            Platform::Image& board = MakeImage(root, {.name = "Board", .size = kBoardSize}, "ui/gate/panel");
            Platform::Node& b = board.GetNode();

            Platform::Text& question = MakeText(b, {.name = "Question", .pos = {0, 170}, .size = {500, 80}},
                                                "", {.fontSize = 40, .color = Palette::Chocolate});
            question.raycastTarget = false;
            gate.txtQuestion = &question;

            MakeImage(b, {.name = "AnswerBox", .pos = {0, 80}, .size = {220, 84}}, "ui/gate/answer")
                .raycastTarget = false;
            Platform::Text& answer = MakeText(b, {.name = "Answer", .pos = {0, 80}, .size = {200, 80}}, "? ?",
                                              {.fontSize = 52, .color = Palette::Chocolate});
            answer.raycastTarget = false;
            gate.txtAnswer = &answer;

            // 1 to 5 on the top row, 6 to 9 and 0 below, as on a phone's number row.
            gate.keys.assign(10, nullptr);
            for (int i = 0; i < 10; ++i) {
                // Turns the position into its digit: i = 0 gives 1, i = 8 gives 9, and i = 9 wraps
                // to 0.
                const int digit = (i + 1) % 10;
                // Columns are centred on the board: i % 5 = 0 gives x = -244, 2 gives 0 and 4
                // gives 244. The rows lie at y = -50 and -172.
                const float x = (static_cast<float>(i % 5) - 2) * kKeyStep;
                const float y = i < 5 ? -50.0f : -50.0f - kKeyStep;
                Platform::Image& key =
                    MakeImage(b, {.name = "Key" + std::to_string(digit), .pos = {x, y}, .size = kKeySize},
                              "ui/gate/key");
                Platform::Text& label =
                    MakeText(key.GetNode(), {.name = "Digit", .size = kKeySize}, std::to_string(digit),
                             {.fontSize = 56, .color = Palette::Chocolate});
                label.raycastTarget = false;
                // Stored by digit and not by position, so keys[0] is the last key of the lower
                // row. The list was sized to ten beforehand because digit 0 arrives last.
                gate.keys[static_cast<std::size_t>(digit)] =
                    &key.GetNode().AddComponent<Velto::TwoDee::VTappableUI>();
            }

            Platform::Image& close = MakeImage(b, {.name = "BtnClose", .pos = {310, 230}, .size = {104, 104}},
                                               "ui/gate/btn_close");
            gate.btnClose = &close.GetNode().AddComponent<Velto::TwoDee::VTappableUI>();
        }};
}

}  // namespace Scenes
