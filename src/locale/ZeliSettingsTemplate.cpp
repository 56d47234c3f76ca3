#include "locale/ZeliSettingsTemplate.h"

#include <string>

#include "input/VTappableUI.h"
#include "locale/TikoLocaleText.h"
#include "locale/TikoSettingsBtnLanguage.h"
#include "locale/TikoSettingsBtnToggle.h"
#include "locale/TikoSettingsView.h"
#include "locale/ZeliSettings.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/Graphic.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/UIRect.h"

namespace Tiko::IceCream {
namespace {

using Platform::Node;
using Platform::Vec2;

// Over every scene's own canvases, under the loading cover (100) and the scene loader's (1000).
constexpr int kSortingOrder = 50;
constexpr Vec2 kButtonSize{120, 120};
constexpr Vec2 kFlagSize{100, 100};
constexpr Vec2 kPanelSize{640, 420};
const char* const kLanguages[] = {"en", "fr", "es", "de", "it"};

struct RectOptions {
    std::string name;
    Vec2 pos;
    Vec2 size;
    Vec2 anchor{0.5f, 0.5f};
};

Node& AddRect(Node& parent, const RectOptions& o) {
    Node& node = parent.CreateChild(o.name);
    auto& rect = node.AddComponent<Platform::UIRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = o.anchor;
    rect.sizeDelta = o.size;
    rect.SetAnchoredPosition(o.pos);
    return node;
}

Platform::Image& AddPicture(Node& node, const std::string& sprite) {
    auto& image = node.AddComponent<Platform::Image>();
    image.sprite = Platform::Resources::LoadSprite(sprite);
    return image;
}

TikoSettingsBtnToggle& AddToggle(Node& board, const RectOptions& o, const std::string& sprites) {
    Node& node = AddRect(board, o);
    auto& toggle = node.AddComponent<TikoSettingsBtnToggle>();
    toggle.sprOn = Platform::Resources::LoadSprite(sprites + "_on");
    toggle.sprOff = Platform::Resources::LoadSprite(sprites + "_off");
    node.AddComponent<Platform::Image>().sprite = toggle.sprOn;
    return toggle;
}

void AddFlag(Node& board, const std::string& code, Vec2 pos) {
    Node& node = AddRect(board, {.name = "Flag_" + code, .pos = pos, .size = kFlagSize});
    auto& button = node.AddComponent<TikoSettingsBtnLanguage>();
    button.id = code;
    // A soft glow ring around the chosen flag: clear to a child who cannot read yet.
    Node& check = AddRect(node, {.name = "Check", .pos = {0, 0}, .size = {140, 140}});
    auto& frame = check.AddComponent<Platform::Image>();
    frame.sprite = Platform::Resources::LoadSprite("ui/hud/new_highlight");
    frame.raycastTarget = false;
    button.imgCheck = &frame;
    Node& flag = AddRect(node, {.name = "Picture", .pos = {0, 0}, .size = kFlagSize});
    AddPicture(flag, "ui/hud/flag_" + code);
}

}  // namespace

Platform::NodeTemplate ZeliSettingsTemplate() {
    return {"ZeliSettings", [](Node& node) {
                node.AddComponent<Platform::Canvas>().sortingOrder = kSortingOrder;
                node.AddComponent<Platform::CanvasScaler>();
                auto& settings = node.AddComponent<ZeliSettings>();

                Node& btnSettings = AddRect(
                    node, {.name = "BtnSettings", .pos = {-24, -24}, .size = kButtonSize, .anchor = {1, 1}});
                AddPicture(btnSettings, "ui/hud/btn_settings");
                settings.btnSettings = &btnSettings.AddComponent<Velto::TwoDee::VTappableUI>();

                Node& root = node.CreateChild("Panel");
                root.AddComponent<Platform::UIRect>().Stretch();
                auto& view = root.AddComponent<TikoSettingsView>();
                view.canvasGroup = &root.AddComponent<Platform::CanvasGroup>();
                settings.view = &view;

                // Dims the scene and takes every touch that misses the panel, so nothing under it
                // (the settings button included) reacts while the panel is open.
                Node& shade = root.CreateChild("Shade");
                shade.AddComponent<Platform::UIRect>().Stretch();
                shade.AddComponent<Platform::Image>().color = Platform::Color::FromHex("#7A4A2E73");

                Node& board =
                    AddRect(root, {.name = "Board", .pos = TikoSettingsView::kHiddenPos, .size = kPanelSize});
                AddPicture(board, "ui/hud/panel_settings");
                view.panel = board.Rect();

                Node& title = AddRect(board, {.name = "Title", .pos = {0, 150}, .size = {400, 64}});
                auto& text = title.AddComponent<Platform::Text>();
                text.fontSize = 44;
                text.color = Platform::Color::FromHex("#7A4A2E");
                text.raycastTarget = false;
                title.AddComponent<TikoLocaleText>().id = "settings_title";

                Node& close = AddRect(board, {.name = "BtnClose", .pos = {270, 160}, .size = kButtonSize});
                AddPicture(close, "ui/hud/btn_close");
                view.btnClose = &close.AddComponent<Velto::TwoDee::VTappableUI>();

                view.btnSfx = &AddToggle(board, {.name = "BtnSound", .pos = {-100, 20}, .size = kButtonSize},
                                         "ui/hud/btn_sound");
                view.btnBgm = &AddToggle(board, {.name = "BtnMusic", .pos = {100, 20}, .size = kButtonSize},
                                         "ui/hud/btn_music");

                float x = -240;
                for (const char* code : kLanguages) {
                    AddFlag(board, code, {x, -130});
                    x += 120;
                }
            }};
}

}  // namespace Tiko::IceCream
