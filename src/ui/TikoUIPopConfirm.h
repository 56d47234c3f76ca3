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
class Button;
class Text;
class UIRect;
}  // namespace Platform

namespace Velto {
class ISceneStarter;
class VLocaleSystem;
namespace Audio {
class VSfxManager;
}
}  // namespace Velto

namespace Tiko {

/// A yes/no question that slides in on a curve and out again. It counts as shown while its node is
/// active; it is sliding while a move runs.
class TikoUIPopConfirm : public Platform::Component {
  public:
    /// The question.
    Platform::Text* txtContent = nullptr;
    Platform::Button* btnYes = nullptr;
    Platform::Button* btnNo = nullptr;
    /// Anchored positions when shown and when hidden.
    Platform::Vec2 showPos;
    Platform::Vec2 hidePos;
    /// Seconds of one slide.
    float durationShow = 0.5f;
    /// Locale key of the question.
    std::string locTextId = "confirm_second_ingred";
    std::string sfxYes = "tap";
    std::string sfxNo = "tap";

    /// Takes the sound manager and the texts from the scene's engine and writes the question.
    void Init(Velto::ISceneStarter& sceneStarter);
    /// Slides in (flag true) or out; nothing when the node's active flag already equals flag. A slide
    /// started meanwhile replaces the running one, whose onDone is then never called.
    void Show(bool flag, std::function<void()> onDone = nullptr);
    /// Each call adds one more listener (sound, then onTap) until Reset.
    TikoUIPopConfirm& Yes(std::function<void()> onTap);
    TikoUIPopConfirm& No(std::function<void()> onTap);
    /// Removes every listener of both buttons.
    TikoUIPopConfirm& Reset();
    void UpdatePopUp(float dt);

    bool IsSliding() const { return _twMove.has_value(); }

  private:
    void Answer(Platform::Button* button, const std::string& sfx, std::function<void()> onTap);
    void Place(Platform::Vec2 pos);

    Platform::UIRect* _rt = nullptr;
    std::optional<Velto::Tween::InterpolationFloat> _twMove;
    Velto::Audio::VSfxManager* _sfx = nullptr;
    Velto::VLocaleSystem* _locale = nullptr;
    // The buttons may outlive the popup; our listeners must not.
    std::vector<Velto::ScopedSubscription> _answers;
};

}  // namespace Tiko
