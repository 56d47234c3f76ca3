/*
 * Builds a promotion panel in code: a node gets its rect, the panel component, a picture that
 * takes taps, and children for the frame, icon and texts, which the component then points to. One
 * function template serves both panel classes, so they share one look and layout. The two template
 * functions run it on whatever node they are handed, while MakeMoreGamesPanel runs it on a node of
 * its own and then gives that node to the parent.
 */
#include "scenes/MoreGamesTemplate.h"

#include <memory>

#include "icecream/ZeliMoreGames.h"
#include "platform/io/Resources.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/SceneKit.h"

namespace Scenes {
namespace {

constexpr Platform::Vec2 kPanelSize{300, 330};
constexpr Platform::Vec2 kIconSize{180, 180};

constexpr const char* kMoreGamesName = "ZeliMoreGames";

// Panel must be a component with showPos, hidePos, controlPos, imgIcon, txtDesc and txtAd.
template <class Panel>
Panel& BuildPanel(Platform::Node& node) {
    auto& rect = node.AddComponent<Platform::UIRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = kPanelSize;
    auto& panel = node.AddComponent<Panel>();
    // Rests in the bottom left corner and comes in from below the screen's edge.
    panel.showPos = {24, 24};
    // With the pivot at the bottom, y = -330 - 40 = -370 puts the top edge at -40, wholly out of
    // view.
    panel.hidePos = {24, -kPanelSize.y - 40};
    panel.controlPos = {60, 40};

    // The panel's own picture takes the taps.
    node.AddComponent<Platform::Image>().sprite = Platform::Resources::LoadSprite("ui/promo/panel");

    Platform::Image& frame =
        MakeImage(node, {.name = "Frame", .pos = {0, 40}, .size = {210, 210}}, "ui/promo/frame");
    frame.raycastTarget = false;
    Platform::Image& icon = MakeImage(frame.GetNode(), {.name = "Icon", .size = kIconSize},
                                      Tiko::TikoIconMoreGames::kPlaceholderIcon);
    icon.raycastTarget = false;
    panel.imgIcon = &icon;

    panel.txtDesc = &MakeText(node, {.name = "Desc", .pos = {0, -105}, .size = {270, 60}}, "",
                              {.fontSize = 28, .color = Palette::Chocolate});
    panel.txtAd = &MakeText(node, {.name = "Ad", .pos = {110, 140}, .size = {60, 30}}, "Ad",
                            {.fontSize = 20, .color = Palette::Chocolate});
    return panel;
}

template <class Panel>
Platform::NodeTemplate PanelTemplate(const char* name) {
    return {name, [](Platform::Node& node) { BuildPanel<Panel>(node); }};
}

}  // namespace

Platform::NodeTemplate MoreGamesPanelTemplate() {
    return PanelTemplate<Tiko::IceCream::ZeliMoreGames>(kMoreGamesName);
}

Tiko::IceCream::ZeliMoreGames& MakeMoreGamesPanel(Platform::Node& parent) {
    // Built whole before it joins the tree, as a template's copy is.
    auto node = std::make_unique<Platform::Node>(kMoreGamesName);
    auto& panel = BuildPanel<Tiko::IceCream::ZeliMoreGames>(*node);
    // Only ownership moves here; the node stays where it is on the heap, so the reference in
    // `panel` remains valid.
    parent.AddChild(std::move(node));
    return panel;
}

Platform::NodeTemplate IconMoreGamesTemplate() {
    return PanelTemplate<Tiko::TikoIconMoreGames>("TikoIconMoreGames");
}

}  // namespace Scenes
