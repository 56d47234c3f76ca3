#include "scenes/RateUsTemplate.h"

#include "food/TikoFoodBtnRateUs.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "shell/TikoHudRateUs.h"

namespace Scenes {
namespace {

constexpr Platform::Vec2 kSize{120, 120};

void AddButtonRect(Platform::Node& node, Platform::Vec2 anchor, Platform::Vec2 pos) {
    auto& rect = node.AddComponent<Platform::UIRect>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = kSize;
    rect.SetAnchoredPosition(pos);
    node.AddComponent<Platform::Image>().sprite = Platform::Resources::LoadSprite("ui/hud/btn_rate");
}

}  // namespace

Platform::NodeTemplate RateUsButtonTemplate() {
    return {"BtnRateUs", [](Platform::Node& node) {
                AddButtonRect(node, {0, 1}, {84, -84});
                node.AddComponent<Tiko::TikoHudRateUs>();
            }};
}

Platform::NodeTemplate FoodRateUsButtonTemplate() {
    return {"BtnRateUs", [](Platform::Node& node) {
                constexpr Platform::Vec2 kShow{84, 84};
                constexpr Platform::Vec2 kHide{84, -120};
                AddButtonRect(node, {0, 0}, kHide);
                auto& btn = node.AddComponent<Tiko::Food::TikoFoodBtnRateUs>();
                btn.btn = &node.AddComponent<Platform::Button>();
                btn.showPos = kShow;
                btn.hidePos = kHide;
                node.SetActive(false);
            }};
}

}  // namespace Scenes
