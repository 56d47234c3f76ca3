#pragma once

#include "core/Event.h"
#include "input/SwipeEventData.h"
#include "platform/base/Math.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

namespace Velto::UI {

/// Turns one node's pointer events into taps, swipes and presses. Only the gestures switched on with
/// the setters are delivered. The handler hooks into the node's event trigger and unhooks when it
/// goes away, so it may live shorter than the node.
class CGestureHandler {
  public:
    using OnTap = Event<Platform::Vec2>;
    using OnStartSwipe = Event<const SwipeEventData&>;
    using OnSwiping = Event<const SwipeEventData&>;
    using OnEndSwipe = Event<const SwipeEventData&>;
    using OnStartPress = Event<>;
    using OnPressing = Event<float>;
    using OnEndPress = Event<float>;

    explicit CGestureHandler(Platform::Node& node);
    CGestureHandler(const CGestureHandler&) = delete;
    CGestureHandler& operator=(const CGestureHandler&) = delete;

    CGestureHandler& SetTappable();
    CGestureHandler& SetDraggable();
    CGestureHandler& SetPressable();
    /// The owner calls this once per frame; it drives the pressing gesture.
    void UpdateHandler(float dt);

    // Each list can be read and replaced as a whole through its reference.
    OnTap& OnTapListeners() { return _onTap; }
    OnStartSwipe& OnStartSwipeListeners() { return _onStartSwipe; }
    OnSwiping& OnSwipingListeners() { return _onSwiping; }
    OnEndSwipe& OnEndSwipeListeners() { return _onEndSwipe; }
    OnStartPress& OnStartPressListeners() { return _onStartPress; }
    OnPressing& OnPressingListeners() { return _onPressing; }
    OnEndPress& OnEndPressListeners() { return _onEndPress; }

    bool IsSwiping() const { return m_isSwiping; }
    bool IsDown() const { return m_onDown; }
    float PressTime() const { return m_pressTime; }

  private:
    void OnClick(const Platform::PointerEvent& e);
    void OnBeginDrag(const Platform::PointerEvent& e);
    void OnDragging(const Platform::PointerEvent& e);
    void OnEndDrag(const Platform::PointerEvent& e);
    void OnPointerDown(const Platform::PointerEvent& e);
    void OnPointerUp(const Platform::PointerEvent& e);

    Platform::EventTrigger* m_eventTrigger = nullptr;
    bool m_isSwiping = false;
    bool m_onDown = false;
    float m_pressTime = 0;

    OnTap _onTap;
    OnStartSwipe _onStartSwipe;
    OnSwiping _onSwiping;
    OnEndSwipe _onEndSwipe;
    OnStartPress _onStartPress;
    OnPressing _onPressing;
    OnEndPress _onEndPress;

    // Declared last so the hooks go before anything they call into.
    ScopedSubscription _hookClick;
    ScopedSubscription _hookBeginDrag;
    ScopedSubscription _hookDrag;
    ScopedSubscription _hookEndDrag;
    ScopedSubscription _hookUp;
    ScopedSubscription _hookDown;
};

}  // namespace Velto::UI
