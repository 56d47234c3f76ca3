#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Event.h"
#include "core/ObservableTimer.h"
#include "core/VObservable.h"
#include "dialogue/ICharacterAnimator.h"
#include "dialogue/ICharacterPart.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class Node;
}

namespace Tiko {

/// A character on its node: walks between places, drives its animator and holds its parts together.
/// The owning scene initialises it once and advances it every frame.
class TikoCharacter : public Platform::Component {
  public:
    using Callback = std::function<void()>;

    Velto::VObservable<bool> IsMoving{false};
    ICharacterAnimator* animator = nullptr;

    void InitCharacter();
    void UpdateCharacter(float dt);

    TikoCharacter& Move(Platform::Vec2 toPos, float duration, float delay, Callback onDone);
    TikoCharacter& Move(const Platform::Node& toPos, float duration, float delay, Callback onDone);
    TikoCharacter& Move(const Platform::Node& toPos, float duration, Callback onDone);
    TikoCharacter& Move(Platform::Vec2 toPos, float duration, Callback onDone);
    TikoCharacter& MoveX(float x, float duration, float delay, Callback onDone);

    TikoCharacter& ResetPos();
    TikoCharacter& ResetScale();
    TikoCharacter& ResetMove();
    TikoCharacter& ResetDelay();

    TikoCharacter& PlayAnim(std::string_view id);
    TikoCharacter& SetAnimBool(std::string_view id, bool flag);
    TikoCharacter& EnableAnim(std::string_view id) { return SetAnimBool(id, true); }
    TikoCharacter& DisableAnim(std::string_view id) { return SetAnimBool(id, false); }

    TikoCharacter& Delay(float duration, Callback onDone);

  private:
    Platform::Vec2 _initPos;
    Platform::Vec2 _initScale{1, 1};
    std::vector<ICharacterPart*> _parts;
    std::optional<Velto::Chrono::ObservableTimer> _timerDelay;
    std::optional<Velto::Tween::InterpolationFloat> _twMove;
    // Declared after what they listen to, so they let go first.
    Velto::ScopedSubscription _moveLerp, _moveDone, _delayDone;
    Callback _onMoveDone, _onDelayDone;
    bool _moveFinished = false;
    bool _delayFinished = false;
};

}  // namespace Tiko
