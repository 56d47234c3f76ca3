#pragma once

#include <vector>

#include "core/Event.h"
#include "platform/base/Math.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Component.h"
#include "ui/TikoScrollPaging.h"
#include "ui/TikoSingleTouch.h"

namespace Platform {
class Camera;
class SpriteRenderer;
}  // namespace Platform

namespace Velto {
class VEngine;
}

namespace Tiko {

class TikoHudScrollGroup;

/// A paged strip of sprite items on the HUD: pages ("groups") lie side by side, or one below the other,
/// follow the finger along the axis and snap to a page when it lets go. A group may take the drag over
/// (to pull an item out of the strip); the strip then holds still and returns to its page at the end.
///
/// Positions are world units of the render camera. The strip takes the pointer events of its own node,
/// so that node (or a child without handlers of its own) needs something the event system can hit.
/// Derive the game's strips from it.
class TikoHudScrollSnap : public Platform::Component,
                          public Platform::IPointerDownHandler,
                          public Platform::IPointerUpHandler,
                          public Platform::IBeginDragHandler,
                          public Platform::IDragHandler,
                          public Platform::IEndDragHandler {
  public:
    using Direction = TikoScrollPaging::Direction;

    ~TikoHudScrollSnap() override = 0;

    /// Raised by SetScrollIdx with the new index; a page turned by the finger raises only OnSnap.
    Velto::Event<int> OnChangeScrollIdx;
    /// Raised when every snap starts, with the page snapped to (also when the page stays the same).
    Velto::Event<int> OnSnap;

    Direction direction = Direction::Horizontal;
    /// Its world size along the axis is the page size.
    Platform::SpriteRenderer* boundRenderer = nullptr;
    /// World units a drag must exceed along the axis to turn the page.
    float minDeltaToSnap = 0.8f;

    /// Keeps the camera, then collects and initialises the pages.
    virtual void InitScrollSnap(Velto::VEngine* engine, const Platform::Camera* renderCamera);
    /// Advances every page's snap; the owner calls it every frame.
    virtual void UpdateScrollSnap(float dt);

    /// Collects the groups on this node and its active descendants, in hierarchy order; with
    /// initGroup, initialises each with its index among them. Then lays the pages out.
    void Init(bool initGroup);
    /// Measures the page size and puts page i i pages along the axis from the strip's origin.
    void Refresh();
    /// Pages to idx (raising OnChangeScrollIdx); an index outside the pages changes nothing.
    void SetScrollIdx(int idx);
    void SetPrev() { SetScrollIdx(_curScrollIdx - 1); }
    void SetNext() { SetScrollIdx(_curScrollIdx + 1); }
    /// Slides every page to its place around the current one over 0.3 seconds.
    void Snap();
    /// Moves every page by the part of delta along the axis.
    void Drag(Platform::Vec2 delta);

    int CurScrollIdx() const { return _curScrollIdx; }
    const std::vector<TikoHudScrollGroup*>& Groups() const { return _groups; }
    const Platform::Camera* Camera() const { return _camera; }

    void OnPointerDown(const Platform::PointerEvent& e) final;
    void OnPointerUp(const Platform::PointerEvent& e) final;
    void OnBeginDrag(const Platform::PointerEvent& e) final;
    void OnDrag(const Platform::PointerEvent& e) final;
    void OnEndDrag(const Platform::PointerEvent& e) final;

  private:
    Platform::Vec2 WorldPoint(const Platform::PointerEvent& e) const;
    TikoScrollPaging Paging() const { return {.direction = direction}; }
    void ClearDrag();

    const Platform::Camera* _camera = nullptr;
    std::vector<TikoHudScrollGroup*> _groups;
    int _curScrollIdx = 0;
    float _size = 0;
    Platform::Vec2 _initDragPos{0, 0};
    Platform::Vec2 _pressPos{0, 0};  // where the finger of the drag went down
    Platform::Vec2 _prevDragPos{0, 0};
    bool _isDragging = false;
    bool _isGroupOverrideDrag = false;
    TikoSingleTouch _touch;
};

}  // namespace Tiko
