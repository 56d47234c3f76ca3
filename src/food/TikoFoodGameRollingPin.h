#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/ObservableTimer.h"
#include "core/VObservable.h"
#include "food/TikoFoodGameElementBase.h"
#include "platform/base/Math.h"
#include "platform/render/Sprite.h"

namespace Platform {
class Node;
class SpriteRenderer;
}  // namespace Platform
namespace Velto::TwoDee {
class VDraggable;
}

namespace Tiko::Food {

class IRollable;

/// A rolling pin the finger rolls up and down between two limits, over something rollable (a dough).
/// Needs a VDraggable, a collider and a sprite renderer on its node.
class TikoFoodGameRollingPin : public TikoFoodGameElementBase {
  public:
    Velto::Event<> OnStart;
    Velto::Event<> OnStop;
    /// Set by whoever runs the pin; while true it no longer moves.
    Velto::VObservable<bool> IsDone{false};

    /// The pin's rolling picture, frame by frame, in a loop.
    std::vector<std::shared_ptr<const Platform::Sprite>> rollSprites;
    /// Seconds of dragging per frame.
    float durationChangeSprite = 0.1f;
    Platform::Node* topLimit = nullptr;
    Platform::Node* bottomLimit = nullptr;
    /// Carries the IRollable.
    Platform::Node* rollableObj = nullptr;
    std::string sfxRolling;

    /// Base first; follows the drag handler and rolls the rollable with it.
    void InitGameElement(TikoFoodGameController& gc) override;

    /// Rolls to the finger's height, kept between the limits; x never changes.
    void SetDragPos(Platform::Vec2 pos);
    void SetNextSprite();

    int CurSprite() const { return _curSprite; }

  private:
    IRollable* _rollable = nullptr;
    Platform::SpriteRenderer* _renderer = nullptr;
    Velto::TwoDee::VDraggable* _dragHandler = nullptr;
    std::optional<Velto::Chrono::ObservableTimer> _timer;
    int _curSprite = 0;
    long _lastRollFrame = -1;
    Velto::ScopedSubscription _onDragStart;
    Velto::ScopedSubscription _onDragging;
    Velto::ScopedSubscription _onDragEnd;
    Velto::ScopedSubscription _onTimer;
};

}  // namespace Tiko::Food
