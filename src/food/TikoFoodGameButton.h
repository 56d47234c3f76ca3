#pragma once

#include <functional>
#include <string>

#include "core/ObservableTimer.h"
#include "food/IGameElement.h"
#include "food/TikoFoodGameElementBase.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/MotionSlot.h"
#include "tween/VBezierCurve.h"
#include "tween/VSmoothPingPong.h"

namespace Platform {
class Button;
class UIRect;
}  // namespace Platform
namespace Velto::Audio {
class VSfxManager;
}

namespace Tiko::Food {

class TikoFoodGameController;

/// The on-screen button of the pages (next, home, restart, recipe book): it slides between a shown
/// and a hidden UI position, plays a tap sound and can wobble to draw the eye. At most one tap action.
class TikoFoodGameButton : public Platform::Component, public IGameElement {
  public:
    Platform::Button* btn = nullptr;
    /// Seconds of a slide in or out.
    float durationMove = 0.3f;
    /// Anchored positions (UI units) when shown and when hidden (usually off screen).
    Platform::Vec2 showPos{0, 0};
    Platform::Vec2 hidePos{0, 0};
    std::string sfxTap = "tap";

    /// A slide is running.
    bool IsMoving() const { return static_cast<bool>(_bezier); }
    bool IsShaking() const { return static_cast<bool>(_pingPong); }
    /// A delayed show or the pause of a repeated wobble is pending.
    bool IsWaiting() const { return static_cast<bool>(_delay); }

    void PreInitGameElement(TikoFoodGameController& gc) override;
    /// Finds the node's UI rect and the sound player.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// Advances the slide, the wobble and the wait.
    void UpdateGameElement(float dt) override;

    /// Replaces every tap action by this one (which plays sfxTap first).
    virtual TikoFoodGameButton& OnTap(std::function<void()> onTap);
    virtual TikoFoodGameButton& RemoveTapListeners();
    /// Slides to showPos (activating the node first) or to hidePos (deactivating it at the end),
    /// after delay seconds when delay is positive.
    virtual TikoFoodGameButton& Show(bool flag, std::function<void()> onDone = {}, float delay = 0);
    /// Slides in with no tap action, and takes onTap once it has arrived.
    virtual TikoFoodGameButton& ShowThenOnTap(std::function<void()> onTap);
    virtual TikoFoodGameButton& RemoveTapListenersAndHide(std::function<void()> onDone = {});
    /// Swings the rotation between -rotation and +rotation degrees, duration seconds per swing.
    virtual TikoFoodGameButton& Shake(int loopCount, float duration, float rotation,
                                      std::function<void()> onDone = {});
    /// One swing after every pause of delay seconds, for as long as the button lives. The pause
    /// shares its slot with a delayed Show: either replaces the other's pending wait.
    virtual TikoFoodGameButton& ShakeInfinitely(float duration, float rotation, float delay);

  protected:
    Velto::Audio::VSfxManager* _sfx = nullptr;
    Platform::UIRect* _rt = nullptr;

  private:
    struct Slide {
        Slide(Platform::Vec2 from, Platform::Vec2 to, Platform::Vec2 control, float duration, bool f,
              std::function<void()> done)
            : curve(from, to, control, duration), flag(f), onDone(std::move(done)) {}
        Velto::Tween::VBezierCurve curve;
        bool flag;
        std::function<void()> onDone;
    };
    struct Wobble {
        Wobble(const Velto::Tween::VSmoothPingPong::InitOptions& init,
               const Velto::Tween::PingPongOptions& options, std::function<void()> done)
            : pingPong(init, options), onDone(std::move(done)) {}
        Velto::Tween::VSmoothPingPong pingPong;
        std::function<void()> onDone;
    };
    struct Wait {
        Wait(float seconds, std::function<void()> then) : timer(seconds), onDone(std::move(then)) {}
        Velto::Chrono::ObservableTimer timer;
        std::function<void()> onDone;
    };

    void StartSlide(bool flag, std::function<void()> onDone);
    void StartWait(float seconds, std::function<void()> then);

    Velto::Tween::MotionSlot<Slide> _bezier;
    Velto::Tween::MotionSlot<Wobble> _pingPong;
    Velto::Tween::MotionSlot<Wait> _delay;
};

}  // namespace Tiko::Food
