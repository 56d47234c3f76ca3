#pragma once

#include <memory>

#include "core/Event.h"
#include "food/TikoFoodGameElementBase.h"
#include "input/VDraggable.h"
#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "tween/MotionSlot.h"
#include "tween/VBezierCurve.h"

namespace Platform {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace Platform

namespace Tiko::Food {

class TikoFoodGameToppingTarget;

/// One topping placed on the food. The player may carry it around again; let go outside the target's
/// area it falls to the trash and goes back to the target's pool. Needs a sprite renderer and a box
/// collider on its node.
class TikoFoodGameToppingTargetItem : public Velto::TwoDee::VDraggable {
  public:
    TikoFoodGameToppingTargetItem() { ++_liveCount; }
    ~TikoFoodGameToppingTargetItem() override { --_liveCount; }

    /// Items alive in every topping pool, placed or waiting in the trash: a scene that goes takes its
    /// own with it.
    static long LiveCount() { return _liveCount; }

    /// Sets the drag up with the target's render camera: on top while carried, trashed when dropped
    /// outside the area.
    void InitTargetItem(TikoFoodGameToppingTarget& controller);
    /// Shows s at world pos (depth unchanged), turned by rotation degrees, above every other topping.
    void OnSpawn(std::shared_ptr<const Platform::Sprite> s, Platform::Vec2 pos, float rotation);
    /// Catches touches and can be carried exactly when flag; an item on its way to the trash stays
    /// out of reach.
    void Activate(bool flag);
    /// Falls to the trash height at its own x, then leaves the placed items. Once per placing: a
    /// second call during the fall changes nothing.
    void Trash();
    /// Drops quietly out of sight, as a topping that missed the food: no trash sound, never carried.
    void FallAway();
    /// Shown coming down from a place above its own (a topping shaken out of its jar) over seconds.
    void DropFrom(Platform::Vec2 from, float seconds);
    /// Advances the trash fall.
    void UpdateTargetItem(float dt);

    bool IsTrashing() const { return static_cast<bool>(_bezier); }
    Platform::SpriteRenderer* Renderer() const { return _renderer; }

  private:
    using Fall = Velto::Tween::VBezierCurve;

    static inline long _liveCount = 0;

    /// Back among the others, or into the trash when let go outside the area.
    void PutDown();
    void StartFall(Platform::Vec2 to, Platform::Vec2 bend, float seconds);

    TikoFoodGameToppingTarget* _controller = nullptr;
    Platform::SpriteRenderer* _renderer = nullptr;
    Platform::BoxCollider2D* _collider = nullptr;
    Velto::Tween::MotionSlot<Fall> _bezier;
    // The short way down from the jar; a placed topping, still touchable.
    Velto::Tween::MotionSlot<Fall> _drop;

    Velto::ScopedSubscription _onStart;
    Velto::ScopedSubscription _onDragging;
    Velto::ScopedSubscription _onEnd;
    Velto::ScopedSubscription _onUnfocus;
};

}  // namespace Tiko::Food
