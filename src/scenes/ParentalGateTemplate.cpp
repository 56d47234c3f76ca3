#include "scenes/ParentalGateTemplate.h"

#include <string>

#include "core/NodeNames.h"
#include "input/VTappableUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/SceneKit.h"
#include "ui/TikoParentalGate.h"

namespace Names = Velto::NodeNames;

namespace Scenes {
namespace {

// Over the settings panel (50), under the loading cover (100) and the scene loader (1000).
constexpr int kSortingOrder = 60;
constexpr Platform::Vec2 kBoardSize{720, 560};
// Wide enough for a grown-up's thumb on a phone; two rows of six fit the board.
constexpr Platform::Vec2 kKeySize{100, 100};
constexpr float kKeyStep = 112;
constexpr float kTopRowY = -50;
// The padlock of a resting gate, and the ring round it that empties over the rest.
constexpr Platform::Vec2 kLockedSize{240, 240};
constexpr Platform::Vec2 kTimerSize{280, 280};
constexpr Platform::Vec2 kRestingPos{0, -10};

}  // namespace

Platform::NodeTemplate ParentalGateTemplate() {
    return {
        Names::kTikoParentalGate, [](Platform::Node& node) {
            node.AddComponent<Platform::Canvas>().sortingOrder = kSortingOrder;
            // Sized by the screen's height: by its width the board stood taller than a wide phone.
            node.AddComponent<Platform::CanvasScaler>().matchWidthOrHeight = 1;
            auto& gate = node.AddComponent<Tiko::TikoParentalGate>();

            Platform::Node& root = node.CreateChild(Names::kGate);
            root.AddComponent<Platform::UIRect>().Stretch();
            gate.panel = &root;

            // Dims the game and takes every touch that misses the board.
            Platform::Node& shade = root.CreateChild("Shade");
            shade.AddComponent<Platform::UIRect>().Stretch();
            shade.AddComponent<Platform::Image>().color = Platform::Color::FromHex("#7A4A2E99");

            Platform::Image& board =
                MakeImage(root, {.name = Names::kBoard, .size = kBoardSize}, "ui/gate/panel");
            Platform::Node& b = board.GetNode();

            Platform::Node& asking = MakeRect(b, {.name = "Asking", .size = kBoardSize});
            gate.askingLook = &asking;
            Platform::Text& question =
                MakeText(asking, {.name = "Question", .pos = {0, 170}, .size = {560, 80}}, "",
                         {.fontSize = 38, .color = Palette::Chocolate});
            question.raycastTarget = false;
            gate.txtQuestion = &question;

            MakeImage(asking, {.name = "AnswerBox", .pos = {0, 80}, .size = {220, 84}}, "ui/gate/answer")
                .raycastTarget = false;
            Platform::Text& answer = MakeText(asking, {.name = "Answer", .pos = {0, 80}, .size = {200, 80}},
                                              "?", {.fontSize = 52, .color = Palette::Chocolate});
            answer.raycastTarget = false;
            gate.txtAnswer = &answer;

            // Two rows of six places: five digits and the back key above, five digits and the tick
            // below. The gate shuffles the digits among their places at every question.
            auto place = [](int column, int row) {
                return Platform::Vec2{(static_cast<float>(column) - 2.5f) * kKeyStep,
                                      kTopRowY - static_cast<float>(row) * kKeyStep};
            };
            auto key = [&](const std::string& name, Platform::Vec2 pos, const std::string& sprite) -> auto& {
                Platform::Image& image =
                    MakeImage(asking, {.name = name, .pos = pos, .size = kKeySize}, sprite);
                return image.GetNode().AddComponent<Velto::TwoDee::VTappableUI>();
            };
            gate.keys.assign(10, nullptr);
            for (int i = 0; i < 10; ++i) {
                const int digit = (i + 1) % 10;
                auto& tappable = key("Key" + std::to_string(digit), place(i % 5, i / 5), "ui/gate/key");
                Platform::Text& label =
                    MakeText(tappable.GetNode(), {.name = "Digit", .size = kKeySize}, std::to_string(digit),
                             {.fontSize = 56, .color = Palette::Chocolate});
                label.raycastTarget = false;
                gate.keys[static_cast<std::size_t>(digit)] = &tappable;
            }
            gate.keyBack = &key("KeyBack", place(5, 0), "ui/gate/key_back");
            gate.keyOk = &key("KeyOk", place(5, 1), "ui/gate/key_ok");

            Platform::Node& resting = MakeRect(b, {.name = "Resting", .size = kBoardSize, .active = false});
            gate.restingLook = &resting;
            Platform::Image& timer = MakeImage(
                resting, {.name = "Timer", .pos = kRestingPos, .size = kTimerSize}, "ui/gate/timer");
            timer.raycastTarget = false;
            timer.type = Platform::ImageType::Filled;
            timer.fillMethod = Platform::FillMethod::Radial360;
            gate.restTimer = &timer;
            MakeImage(resting, {.name = "Locked", .pos = kRestingPos, .size = kLockedSize}, "ui/gate/locked")
                .raycastTarget = false;

            Platform::Image& close = MakeImage(
                b, {.name = Names::kBtnClose, .pos = {310, 230}, .size = {104, 104}}, "ui/gate/btn_close");
            gate.btnClose = &close.GetNode().AddComponent<Velto::TwoDee::VTappableUI>();
        }};
}

}  // namespace Scenes
