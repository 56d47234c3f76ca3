#include "locale/ZeliSettingsTemplate.h"

#include <string>

#include "core/NodeNames.h"
#include "input/VTappableUI.h"
#include "locale/TikoLocaleText.h"
#include "locale/TikoSettingsBtnLanguage.h"
#include "locale/TikoSettingsBtnToggle.h"
#include "locale/TikoSettingsView.h"
#include "locale/ZeliSettings.h"
#include "platform/io/Resources.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace Names = Velto::NodeNames;

namespace Tiko::IceCream {
namespace {

using Platform::Node;
using Platform::Vec2;

// Over every scene's own canvases, under the loading cover (100) and the scene loader's (1000).
constexpr int kSortingOrder = 50;
constexpr Vec2 kButtonSize{120, 120};
constexpr Vec2 kFlagSize{100, 100};
// Room for two rows of flags under the toggles, every button a finger's width apart.
constexpr Vec2 kPanelSize{760, 560};
constexpr Vec2 kCornerButton{318, 218};
const auto kBrown = "#7A4A2E";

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

void BuildFlag(Node& node, const std::string& code) {
    auto& rect = node.AddComponent<Platform::UIRect>();
    rect.sizeDelta = kFlagSize;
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

Platform::Text& AddLabel(Node& parent, const RectOptions& o, const std::string& key, int fontSize) {
    Node& node = AddRect(parent, o);
    auto& text = node.AddComponent<Platform::Text>();
    text.fontSize = fontSize;
    text.color = Platform::Color::FromHex(kBrown);
    text.raycastTarget = false;
    node.AddComponent<TikoLocaleText>().id = key;
    return text;
}

Velto::TwoDee::VTappableUI& AddButton(Node& parent, const RectOptions& o, const std::string& sprite) {
    Node& node = AddRect(parent, o);
    AddPicture(node, sprite);
    return node.AddComponent<Velto::TwoDee::VTappableUI>();
}

/// What the game keeps and that it sends nothing, in words a grown-up reads out; it stays inside the
/// game, so no parental gate stands in front of it.
Node& AddPrivacyPage(Node& board) {
    Node& page = AddRect(board, {.name = Names::kPrivacy, .pos = {0, 0}, .size = kPanelSize});
    Node& shield = AddRect(page, {.name = "Shield", .pos = {-300, 200}, .size = {110, 124}});
    AddPicture(shield, "ui/hud/privacy_shield").raycastTarget = false;
    AddLabel(page, {.name = "Title", .pos = {0, 205}, .size = {460, 72}}, "privacy_title", 40);
    AddLabel(page, {.name = "Keeps", .pos = {0, 40}, .size = {660, 220}}, "privacy_keeps", 32);
    AddLabel(page, {.name = "Sends", .pos = {0, -170}, .size = {660, 160}}, "privacy_sends", 32);
    return page;
}

}  // namespace

Platform::NodeTemplate ZeliSettingsTemplate() {
    return {Names::kZeliSettings, [](Node& node) {
                node.AddComponent<Platform::Canvas>().sortingOrder = kSortingOrder;
                // Following the height keeps the whole panel on the screen of a wide phone, whose canvas
                // would be shorter than the panel if it followed the width.
                node.AddComponent<Platform::CanvasScaler>().matchWidthOrHeight = 1;
                auto& settings = node.AddComponent<ZeliSettings>();

                Node& btnSettings = AddRect(
                    node,
                    {.name = Names::kBtnSettings, .pos = {-24, -24}, .size = kButtonSize, .anchor = {1, 1}});
                AddPicture(btnSettings, "ui/hud/btn_settings");
                settings.btnSettings = &btnSettings.AddComponent<Velto::TwoDee::VTappableUI>();

                Node& root = node.CreateChild(Names::kPanel);
                root.AddComponent<Platform::UIRect>().Stretch();
                auto& view = root.AddComponent<TikoSettingsView>();
                view.canvasGroup = &root.AddComponent<Platform::CanvasGroup>();
                settings.view = &view;

                // Dims the scene and takes every touch that misses the panel, so nothing under it
                // (the settings button included) reacts while the panel is open.
                Node& shade = root.CreateChild("Shade");
                shade.AddComponent<Platform::UIRect>().Stretch();
                shade.AddComponent<Platform::Image>().color = Platform::Color::FromHex("#7A4A2E73");

                Node& board = AddRect(
                    root, {.name = Names::kBoard, .pos = TikoSettingsView::kHiddenPos, .size = kPanelSize});
                AddPicture(board, "ui/hud/panel_settings");
                view.panel = board.Rect();

                AddLabel(board, {.name = "Title", .pos = {0, 205}, .size = {440, 72}}, "settings_title", 44);
                view.btnClose =
                    &AddButton(board, {.name = Names::kBtnClose, .pos = kCornerButton, .size = kButtonSize},
                               "ui/hud/btn_close");

                view.btnSfx = &AddToggle(board, {.name = "BtnSound", .pos = {-200, 85}, .size = kButtonSize},
                                         "ui/hud/btn_sound");
                view.btnBgm = &AddToggle(board, {.name = "BtnMusic", .pos = {-60, 85}, .size = kButtonSize},
                                         "ui/hud/btn_music");
                view.btnPrivacy =
                    &AddButton(board, {.name = "BtnPrivacy", .pos = {200, 85}, .size = kButtonSize},
                               "ui/hud/btn_privacy");

                // One flag per language file the game ships, made once the languages are loaded.
                view.buildBtnLanguage = BuildFlag;
                view.languagesCentre = {0, -125};
                view.languageSpacing = {140, 130};
                view.languagesPerRow = 5;

                Node& privacy = AddPrivacyPage(board);
                view.privacyPage = &privacy;
                view.btnPrivacyClose =
                    &AddButton(privacy, {.name = Names::kBtnClose, .pos = kCornerButton, .size = kButtonSize},
                               "ui/hud/btn_close");
            }};
}

}  // namespace Tiko::IceCream
