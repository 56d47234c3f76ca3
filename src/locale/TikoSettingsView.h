#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class CanvasGroup;
class Node;
class UIRect;
}  // namespace Platform

namespace Velto::TwoDee {
class VTappableUI;
}

namespace Tiko {

class TikoSettings;
class TikoSettingsBtnToggle;
class TikoSettingsBtnLanguage;

/// The settings panel: the sound and music toggles, one button per loaded language and a page that tells
/// grown-ups what the game keeps. It rises from below and fades in when shown, and sinks and fades out
/// when hidden; its node is active exactly while it shows or moves.
class TikoSettingsView : public Platform::Component {
  public:
    static constexpr float kShowDuration = 0.3f;
    /// Anchored positions of `panel` when hidden and when shown; the path arcs this much above the
    /// straight line between them.
    static constexpr Platform::Vec2 kHiddenPos{0, -300};
    static constexpr Platform::Vec2 kShownPos{0, -30};
    static constexpr float kArcHeight = 100;

    /// true for showing, false for hiding.
    Velto::Event<bool> OnStartShow;
    Velto::Event<bool> OnEndShow;

    // --- configured
    /// Fades the whole panel.
    Platform::CanvasGroup* canvasGroup = nullptr;
    /// The part that moves.
    Platform::UIRect* panel = nullptr;
    TikoSettingsBtnToggle* btnSfx = nullptr;
    TikoSettingsBtnToggle* btnBgm = nullptr;
    /// Closes the panel when tapped.
    Velto::TwoDee::VTappableUI* btnClose = nullptr;
    /// Filled in from the links file; empty when there is none.
    std::string urlPrivacyPolicy;
    /// Every link out of the panel goes through this (the parental gate); without it nothing opens.
    std::function<void(const std::string& url)> openLink;

    /// Builds the button of one language (a TikoSettingsBtnLanguage on the node, its id set) for every
    /// loaded language the panel has no button for yet; the view names and places it.
    std::function<void(Platform::Node& button, const std::string& code)> buildBtnLanguage;
    /// Where the language buttons go, under `panel`: rows of at most languagesPerRow, as even as they
    /// can be, centred on languagesCentre, spacing between centres.
    Platform::Vec2 languagesCentre{0, 0};
    Platform::Vec2 languageSpacing{120, 120};
    int languagesPerRow = 5;

    /// The privacy page, a child of `panel`: while it shows, the panel's other children are hidden, so
    /// the same card carries either the settings or the page.
    Platform::Node* privacyPage = nullptr;
    Velto::TwoDee::VTappableUI* btnPrivacy = nullptr;
    /// Brings the settings back from the privacy page.
    Velto::TwoDee::VTappableUI* btnPrivacyClose = nullptr;

    /// Shows the controller's values on the buttons and routes every change back to it.
    TikoSettingsView& InitView(TikoSettings& controller);
    /// Shows (flag) or hides the panel over kShowDuration, then calls onDone. Ignored while the panel
    /// moves.
    void Show(bool flag, std::function<void()> onDone = nullptr);
    /// Hides the panel at once, without sound or callbacks.
    void Hide();
    void UpdateView(float dt);
    /// Asks a grown-up, through openLink, to open the privacy policy's address (when there is one).
    void PrivacyPolicy();
    /// Unticks every language button but this one.
    void OnSelectedLang(TikoSettingsBtnLanguage& button);
    /// Shows the privacy page (true) or the settings (false) inside the panel.
    void ShowPrivacy(bool flag);
    bool IsPrivacyShown() const;

    bool IsAnimating() const { return _twShow.has_value(); }
    const std::vector<TikoSettingsBtnLanguage*>& BtnLanguages() const { return _btnLanguages; }

  private:
    void Place(float alpha, Platform::Vec2 position);
    void AddLanguageButtons();
    void PlaceLanguageButtons();
    void InitButton(Velto::TwoDee::VTappableUI* button, std::function<void()> onTap);

    TikoSettings* _controller = nullptr;
    std::optional<Velto::Tween::InterpolationFloat> _twShow;
    std::vector<TikoSettingsBtnLanguage*> _btnLanguages;
    std::vector<Velto::ScopedSubscription> _subscriptions;
};

}  // namespace Tiko
