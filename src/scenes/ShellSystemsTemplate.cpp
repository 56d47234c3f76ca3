#include "scenes/ShellSystemsTemplate.h"

#include "locale/TikoLocaleText.h"
#include "platform/io/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIRect.h"
#include "scenes/SceneKit.h"
#include "shell/TikoLinks.h"
#include "shell/TikoReviewSystem.h"
#include "shell/TikoServerSystem.h"
#include "shell/TikoTurnSideways.h"

namespace Scenes {

namespace {

// Canvas units, following the screen's width: on an upright phone the canvas is 1136 across and about
// twice as tall.
constexpr Platform::Vec2 kDevicePos{0, 160};
constexpr Platform::Vec2 kDeviceSize{600, 480};
constexpr Platform::Vec2 kSentencePos{0, -260};
constexpr Platform::Vec2 kSentenceSize{1040, 220};
constexpr int kSentenceFontSize = 76;
// Above the scene loader's cover (1000): nothing of the game shows through.
constexpr int kSortingOrder = 2000;

}  // namespace

Platform::NodeTemplate LinksTemplate() {
    return {"TikoLinks", [](Platform::Node& node) { node.AddComponent<Tiko::TikoLinks>(); }};
}

Platform::NodeTemplate ReviewSystemTemplate() {
    return {"TikoReviewSystem", [](Platform::Node& node) { node.AddComponent<Tiko::TikoReviewSystem>(); }};
}

Platform::NodeTemplate ServerSystemTemplate() {
    return {"TikoServerSystem", [](Platform::Node& node) {
                auto& server = node.AddComponent<Tiko::TikoServerSystem>();
                // Systems are made in list order, so the links are read by the time this is built.
                if (const Tiko::TikoLinks* links = Tiko::TikoLinks::Find()) {
                    const Tiko::TikoPromoServerLinks& promo = links->Model().promoServer;
                    server.baseUrl = promo.baseUrl;
                    server.modelName = promo.modelName;
                    server.delayRetry = promo.delayRetry;
                }
            }};
}

Platform::NodeTemplate TurnSidewaysTemplate() {
    return {"TikoTurnSideways", [](Platform::Node& node) {
                node.AddComponent<Platform::Canvas>().sortingOrder = kSortingOrder;
                node.AddComponent<Platform::CanvasScaler>().matchWidthOrHeight = 0;
                auto& prompt = node.AddComponent<Tiko::TikoTurnSideways>();
                // The calm wallpaper of the loading cover, taking every touch.
                auto& cover = node.CreateChild("Cover");
                cover.AddComponent<Platform::UIRect>().Stretch();
                cover.AddComponent<Platform::Image>().sprite =
                    Platform::Resources::LoadSprite("ui/loading/panel");
                MakeImage(node, {.name = "Device", .pos = kDevicePos, .size = kDeviceSize}, "ui/turn/device")
                    .raycastTarget = false;
                Platform::Text& sentence =
                    MakeText(node, {.name = "Sentence", .pos = kSentencePos, .size = kSentenceSize}, "",
                             {.fontSize = kSentenceFontSize, .color = Palette::Chocolate});
                prompt.label = &sentence.GetNode().AddComponent<Tiko::TikoLocaleText>();
                prompt.label->id = "turn_sideways";
            }};
}

}  // namespace Scenes
