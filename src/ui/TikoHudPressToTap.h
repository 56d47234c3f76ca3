#pragma once

#include <optional>
#include <string>

#include "core/Event.h"
#include "core/ObservableTimer.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Component.h"

namespace Velto {
class ISceneStarter;
namespace Audio {
class VSfxManager;
}
}  // namespace Velto

namespace Tiko {

/// A button that acts only when held down for `durationPress` seconds. It is idle or timing; a
/// completed hold stays pressed until the finger lets go or slides off.
class TikoHudPressToTap : public Platform::Component,
                          public Platform::IPointerDownHandler,
                          public Platform::IPointerUpHandler,
                          public Platform::IPointerExitHandler {
  public:
    /// The hold lasted `durationPress`.
    Velto::Event<> OnTap;
    /// The press ended, completed or not.
    Velto::Event<> OnReset;
    /// Share of the hold done so far, 0..1.
    Velto::Event<float> Progress;

    float durationPress = 1;
    /// Node scale while pressed and after the press.
    float scaleStart = 1;
    float scaleEnd = 1;
    /// Plays through the hold and is cut off when it ends.
    std::string sfxPress;

    virtual void InitPress(Velto::ISceneStarter& sceneStarter);
    void UpdatePress(float dt);
    /// Ends the press: stops timing, tells OnReset, restores the scale and cuts the press sound.
    void Reset();

    bool IsTiming() const { return _timer.has_value(); }

    void OnPointerDown(const Platform::PointerEvent& e) override;
    void OnPointerUp(const Platform::PointerEvent& e) override;
    void OnPointerExit(const Platform::PointerEvent& e) override;

  private:
    void Release();

    Velto::Audio::VSfxManager* _sfx = nullptr;
    std::optional<Velto::Chrono::ObservableTimer> _timer;
    // A release reaches us as an up and then an exit; one press ends once.
    bool _isPressed = false;
};

}  // namespace Tiko
