#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class CanvasGroup;
class UIRect;
}  // namespace Platform

namespace Velto::TwoDee {
class VTappableUI;
}

namespace Tiko {

class TikoSettings;
class TikoSettingsBtnToggle;
class TikoSettingsBtnLanguage;

/// The settings panel: the sound and music toggles and one button per language. It rises from below
/// and fades in when shown, and sinks and fades out when hidden; its node is active exactly while it
/// shows or moves.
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
    std::string urlPrivacyPolicy;

    /// Shows the controller's values on the buttons and routes every change back to it.
    TikoSettingsView& InitView(TikoSettings& controller);
    /// Shows (flag) or hides the panel over kShowDuration, then calls onDone. Ignored while the panel
    /// moves.
    void Show(bool flag, std::function<void()> onDone = nullptr);
    /// Hides the panel at once, without sound or callbacks.
    void Hide();
    void UpdateView(float dt);
    /// Opens the configured privacy-policy address.
    void PrivacyPolicy();
    /// Unticks every language button but this one.
    void OnSelectedLang(TikoSettingsBtnLanguage& button);

    bool IsAnimating() const { return _twShow.has_value(); }
    const std::vector<TikoSettingsBtnLanguage*>& BtnLanguages() const { return _btnLanguages; }

  private:
    void Place(float alpha, Platform::Vec2 position);

    TikoSettings* _controller = nullptr;
    std::optional<Velto::Tween::InterpolationFloat> _twShow;
    std::vector<TikoSettingsBtnLanguage*> _btnLanguages;
    std::vector<Velto::ScopedSubscription> _subscriptions;
};

}  // namespace Tiko
