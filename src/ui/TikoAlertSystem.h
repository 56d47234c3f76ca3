#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ISystem.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class CanvasGroup;
class Image;
class Sprite;
class Text;
class UIRect;
}  // namespace Platform

namespace Velto {
class VLocaleSystem;
}

namespace Tiko {

/// The app's own alert panel: slides up on a small arc with a success, error or warning icon, a
/// title and a description. One alert at a time; requests while it moves or shows are dropped.
class TikoAlertSystem : public Platform::Component, public Velto::ISystem {
  public:
    enum class Type { Success = 0, Error = 1, Warning = 2 };

    struct IconModel {
        Type type = Type::Success;
        std::shared_ptr<const Platform::Sprite> sprite;
        Platform::Color color = Platform::Color::White();
    };

    /// Seconds of one slide.
    static constexpr float kDuration = 0.3f;
    /// Where the panel rests while hidden, below its shown place.
    static constexpr Platform::Vec2 kHiddenPos{0, -300};

    Platform::CanvasGroup* viewGroup = nullptr;
    Platform::UIRect* panelContent = nullptr;
    std::vector<IconModel> icons;
    Platform::Text* txtTitle = nullptr;
    Platform::Text* txtDesc = nullptr;
    Platform::Image* imgIcon = nullptr;
    Platform::Image* imgBtn = nullptr;

    void InitSystem() override {}
    void StartSystem(Velto::VEngine& gameEngine) override;
    void UpdateSystem(float dt) override;

    TikoAlertSystem& Success() { return Show(Type::Success); }
    TikoAlertSystem& Error() { return Show(Type::Error); }
    TikoAlertSystem& Warning() { return Show(Type::Warning); }
    TikoAlertSystem& Show(Type type);
    TikoAlertSystem& Hide();
    TikoAlertSystem& SetTitle(const std::string& text);
    TikoAlertSystem& SetLocaleTitle(const std::string& titleId);
    TikoAlertSystem& SetDesc(const std::string& text);
    TikoAlertSystem& SetLocaleDesc(const std::string& descId);

    bool IsAnimating() const { return _twShow.has_value(); }
    bool IsShowing() const { return _isShowing; }

  private:
    void Animate(bool in);
    void Apply(float t);
    void SetPanelVisible(bool visible);
    std::string Localised(const std::string& id) const;

    std::optional<Velto::Tween::InterpolationFloat> _twShow;
    bool _goingIn = false;
    bool _isShowing = false;
    Velto::VLocaleSystem* _locale = nullptr;
};

}  // namespace Tiko
