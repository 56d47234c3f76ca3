#pragma once

#include <utility>
#include <vector>

#include "core/Event.h"
#include "platform/base/Math.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Component.h"

namespace Velto::UI {

/// Sits on a screen-filling rect and reports every finger that goes down, moves and lifts on it,
/// each finger on its own.
class VTouchSurface : public Platform::Component,
                      public Platform::IPointerDownHandler,
                      public Platform::IPointerUpHandler,
                      public Platform::IBeginDragHandler,
                      public Platform::IDragHandler,
                      public Platform::IEndDragHandler {
  public:
    /// One event of one finger; a fresh one for every event.
    struct Touch {
        Platform::PointerEvent PointerData;
        Platform::Vec2 ScreenPos;

        explicit Touch(const Platform::PointerEvent& e) : PointerData(e), ScreenPos(e.position) {}
    };

    Event<const Touch&> OnStartTouch;
    Event<const Touch&> OnMovingTouch;
    Event<const Touch&> OnEndTouch;

    VTouchSurface();

    void OnPointerDown(const Platform::PointerEvent& e) override;
    void OnPointerUp(const Platform::PointerEvent& e) override;
    void OnBeginDrag(const Platform::PointerEvent& e) override;
    void OnDrag(const Platform::PointerEvent& e) override;
    void OnEndDrag(const Platform::PointerEvent& e) override;

    /// The latest touch of a pointer this surface knows, or nullptr.
    const Touch* Find(int pointerId) const;
    std::size_t TouchCount() const { return _touches.size(); }

  private:
    void Store(const Platform::PointerEvent& e);
    void Moved(const Platform::PointerEvent& e);

    // A handful of fingers at most: a flat list kept within its reserve, so drags and presses never
    // allocate.
    std::vector<std::pair<int, Touch>> _touches;
};

}  // namespace Velto::UI
