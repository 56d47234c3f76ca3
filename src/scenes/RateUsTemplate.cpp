/*
 * Builds two forms of the rate-us button from one shared rect and picture, differing in anchor,
 * position and the component that drives them. The menu form comes as a template or as a finished
 * node under a parent. Both routes run the same builder, so a change there reaches both.
 */
#include "scenes/RateUsTemplate.h"

#include <memory>

#include "food/TikoFoodBtnRateUs.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "shell/TikoHudRateUs.h"

namespace Scenes {
namespace {

constexpr Platform::Vec2 kSize{120, 120};
constexpr const char* kName = "BtnRateUs";

void AddButtonRect(Platform::Node& node, Platform::Vec2 anchor, Platform::Vec2 pos) {
    auto& rect = node.AddComponent<Platform::UIRect>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = kSize;
    rect.SetAnchoredPosition(pos);
    node.AddComponent<Platform::Image>().sprite = Platform::Resources::LoadSprite("ui/hud/btn_rate");
}

Tiko::TikoHudRateUs& BuildHudButton(Platform::Node& node) {
    AddButtonRect(node, {0, 1}, {84, -84});
    return node.AddComponent<Tiko::TikoHudRateUs>();
}

}  // namespace

Platform::NodeTemplate RateUsButtonTemplate() {
    return {kName, [](Platform::Node& node) { BuildHudButton(node); }};
}

Tiko::TikoHudRateUs& MakeRateUsButton(Platform::Node& parent) {
    // Built whole before it joins the tree, as a template's copy is.
    auto node = std::make_unique<Platform::Node>(kName);
    // The reference stays good after the move below: only ownership passes to parent, the node
    // itself stays where it is.
    auto& button = BuildHudButton(*node);
    parent.AddChild(std::move(node));
    return button;
}

Platform::NodeTemplate FoodRateUsButtonTemplate() {
    return {kName, [](Platform::Node& node) {
                // Shown, the centre is 84 units in from the corner and 60 of those are half the
                // button, which leaves a margin of 24. Hidden at -120, its top edge lies 60 below
                // the canvas.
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
