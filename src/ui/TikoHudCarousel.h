#pragma once

#include <vector>

#include "core/Event.h"
#include "platform/base/Math.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Component.h"
#include "ui/TikoSingleTouch.h"

namespace Platform {
class Camera;
}

namespace Velto {
class ISceneStarter;
class VEngine;
}  // namespace Velto

namespace Tiko {

class TikoHudCarouselItemBase;

/// Shows one item at a time between its two neighbours and wraps around at the ends: a swipe longer
/// than minDeltaToSnap brings the neighbour in, a shorter one slides the items back. Positions are
/// world units of the render camera; the carousel takes the pointer events of its own node, so that
/// node needs something the event system can hit.
class TikoHudCarousel : public Platform::Component,
                        public Platform::IPointerDownHandler,
                        public Platform::IPointerUpHandler,
                        public Platform::IBeginDragHandler,
                        public Platform::IDragHandler,
                        public Platform::IEndDragHandler {
  public:
    Velto::Event<const Platform::PointerEvent&> OnDragStart;
    Velto::Event<const Platform::PointerEvent&> OnDragEnd;
    /// The finger's world point at each drag step.
    Velto::Event<Platform::Vec2> OnDragging;
    Velto::Event<TikoHudCarouselItemBase&> OnInitItem;
    /// For items to report their taps.
    Velto::Event<TikoHudCarouselItemBase&> OnTapItem;

    /// Every touch is ignored while set.
    bool Disabled = false;
    /// The item shown first; outside the items, the nearer end.
    int initIndex = 0;
    /// World units between neighbouring items.
    float spacing = 0;
    /// World units a drag must exceed to bring a neighbour in.
    float minDeltaToSnap = 0.8f;
    float durationSnap = 0.2f;

    Velto::ISceneStarter* SceneStarter() const { return _sceneStarter; }
    Velto::VEngine* Engine() const { return _engine; }
    bool IsSnapping() const;
    bool CanTap() const { return !Disabled && !IsSnapping(); }
    /// The item in the middle.
    int CurIndex() const { return _firstIndex; }
    const std::vector<TikoHudCarouselItemBase*>& Items() const { return _items; }
    /// Indices of the shown items: previous, current, next (fewer when there are fewer items).
    const std::vector<int>& ActiveIndices() const { return _curActiveIdxs; }

    /// Collects every item under the carousel, hidden ones too, and shows the initial one in place.
    void InitCarousel(Velto::ISceneStarter& sceneStarter, const Platform::Camera* renderCamera);
    void UpdateCarousel(float dt);
    /// Shows the current item with its neighbours and slides them to their slots over duration. With
    /// a direction the neighbour on that side (next for > 0, previous for < 0) first jumps next to the
    /// current item, so it comes in from there.
    void Refresh(float duration, int direction);
    void HideAll();

    void OnPointerDown(const Platform::PointerEvent& e) override;
    void OnPointerUp(const Platform::PointerEvent& e) override;
    void OnBeginDrag(const Platform::PointerEvent& e) override;
    void OnDrag(const Platform::PointerEvent& e) override;
    void OnEndDrag(const Platform::PointerEvent& e) override;

  private:
    Platform::Vec2 WorldPoint(Platform::Vec2 screen) const;
    bool Ignores() const { return Disabled || IsSnapping() || !_camera; }
    int Wrap(int idx) const;

    Velto::ISceneStarter* _sceneStarter = nullptr;
    Velto::VEngine* _engine = nullptr;
    std::vector<TikoHudCarouselItemBase*> _items;
    std::vector<int> _curActiveIdxs;
    int _firstIndex = 0;
    const Platform::Camera* _camera = nullptr;
    Platform::Vec2 _initDragPos{0, 0};
    Platform::Vec2 _prevDragPos{0, 0};
    bool _hasFocus = false;
    TikoSingleTouch _touch;
};

}  // namespace Tiko
