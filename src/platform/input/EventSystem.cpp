/*
 * Turns finger positions into handler calls on scene nodes. A hit test rebuilds the draw list and
 * tries the UI, then the world; from the node it finds, FindHandler climbs to the nearest ancestor
 * able to take the event. The targets chosen at the press stay in the finger's Pointer entry as
 * NodeRefs until the release. Handlers may press, release or destroy things, so PointerMove looks
 * its entry up again by id after calling them.
 */
#include "platform/input/EventSystem.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace Platform {
namespace {

template <class H>
bool IsHandler(Component& c, PointerEventType type) {
    if (!c.IsActiveAndEnabled() || !dynamic_cast<H*>(&c)) return false;
    // An EventTrigger must also say that it handles this type; otherwise the search goes on to
    // other components and then to the parents.
    if (auto* trigger = dynamic_cast<EventTrigger*>(&c)) return trigger->Handles(type);
    return true;
}

template <class H>
bool HasHandler(const Node& n, PointerEventType type) {
    for (auto& c : n.Components())
        if (IsHandler<H>(*c, type)) return true;
    return false;
}

// The nearest node, from `from` up through its parents, with a handler of this kind.
template <class H>
Node* FindHandler(Node* from, PointerEventType type) {
    for (Node* n = from; n; n = n->Parent())
        if (n->ActiveInHierarchy() && HasHandler<H>(*n, type)) return n;
    return nullptr;
}

template <class H, class F>
void Execute(Node* node, PointerEventType type, F&& call) {
    // A null node is allowed, since callers pass FindHandler results and NodeRef lookups straight
    // in.
    if (!node || !node->ActiveInHierarchy()) return;
    auto& comps = node->Components();
    // Goes by index and reads the size again each round, because a handler may add components to
    // this node during the walk.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (IsHandler<H>(c, type)) call(*dynamic_cast<H*>(&c));
    }
}

bool RaycastsBlockedByGroups(const Node& n) {
    // True means the node cannot be hit: an enabled group with blocksRaycasts off lets the pointer
    // pass through. Groups are met nearest first, and ignoreParentGroups ends the climb, but only
    // after that group's own blocksRaycasts was tested.
    for (const Node* p = &n; p; p = p->Parent())
        if (auto* g = p->GetComponent<CanvasGroup>(); g && g->IsEnabled()) {
            if (!g->blocksRaycasts) return true;
            if (g->ignoreParentGroups) return false;
        }
    return false;
}

// Reverse draw order: later children are drawn on top, a parent is drawn under its children.
Node* HitGraphic(Node& n, Vec2 pos, const Camera* cam) {
    if (!n.ActiveInHierarchy()) return nullptr;
    // Children are tried even when this node does not contain the point, so a child that sticks
    // out of its parent can still be hit.
    for (std::size_t i = n.ChildCount(); i-- > 0;)
        if (Node* h = HitGraphic(*n.Child(i), pos, cam)) return h;
    for (auto& c : n.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->raycastTarget || !g->IsActiveAndEnabled() || !n.Rect()) continue;
        if (n.Rect()->ContainsScreenPoint(pos, cam) && !RaycastsBlockedByGroups(n)) return &n;
    }
    return nullptr;
}

}  // namespace

float EventSystem::DragThresholdPixels() const {
    const float dpi = Screen::Dpi();
    // With a dragThreshold of 10, a 320 dpi screen gives 10 * 320 / 160 = 20 pixels. An unknown
    // density (zero or less) leaves it at 10.
    return dpi > 0 ? dragThreshold * dpi / 160.0f : dragThreshold;
}

Node* EventSystem::RaycastUI(Vec2 pos) const {
    // Topmost first: the canvas drawn last.
    const auto& canvases = _drawList.Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->Refresh();
        if (Node* hit = HitGraphic((*it)->GetNode(), pos, (*it)->EffectiveCamera())) return hit;
    }
    return nullptr;
}

Node* EventSystem::RaycastWorld(Vec2 pos) const {
    const Camera* cam = Camera::Main();
    if (!cam) return nullptr;
    const Vec3 w = cam->ScreenToWorldPoint({pos.x, pos.y, 0});
    BoxCollider2D* top = _drawList.TopColliderAt({w.x, w.y});
    return top ? &top->GetNode() : nullptr;
}

Node* EventSystem::Raycast(Vec2 pos) const {
    // Both lookups below read _drawList, so it has to be rebuilt before either of them runs.
    _drawList.Build(_world);
    if (Node* ui = RaycastUI(pos)) return ui;
    return RaycastWorld(pos);
}

EventSystem::Pointer* EventSystem::Find(int id) {
    // The result points into _pointers and goes stale once an entry is added or removed, which a
    // handler can cause.
    for (auto& p : _pointers)
        if (p.ev.pointerId == id) return &p;
    return nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int id) const {
    for (auto& p : _pointers)
        if (p.ev.pointerId == id) return &p;
    return nullptr;
}

bool EventSystem::IsPointerDown(int id) const {
    return Find(id) != nullptr;
}

void EventSystem::SendExit(Node* from, Node* stillOver, const PointerEvent& ev) {
    for (Node* n = from; n; n = n->Parent()) {
        // Moving from a child to its sibling gives the child an exit but not their shared parent.
        // With stillOver null, the whole chain up to the root gets one.
        if (stillOver && stillOver->IsChildOf(*n)) break;  // still inside this one
        Execute<IPointerExitHandler>(n, PointerEventType::Exit, [&](auto& h) { h.OnPointerExit(ev); });
    }
}

bool EventSystem::DraggedByAnother(const Node& node, int id) const {
    for (const Pointer& q : _pointers)
        if (q.ev.pointerId != id && q.ev.dragging && q.drag.Get() == &node) return true;
    return false;
}

void EventSystem::PointerDown(int id, Vec2 pos) {
    if (Find(id)) PointerUp(id, pos);  // a lost release: finish the old press first
    Pointer p;
    p.ev.pointerId = id;
    p.ev.position = pos;
    p.ev.pressPosition = pos;
    Node* hit = Raycast(pos);
    p.hit = hit ? hit->Ref() : NodeRef{};
    Node* press = FindHandler<IPointerDownHandler>(hit, PointerEventType::Down);
    // Without a down handler the click handler becomes the press target, because PointerUp clicks
    // only on the node held in press.
    if (!press) press = FindHandler<IPointerClickHandler>(hit, PointerEventType::Click);
    Node* drag = FindHandler<IDragHandler>(hit, PointerEventType::Drag);
    if (!drag) drag = FindHandler<IBeginDragHandler>(hit, PointerEventType::BeginDrag);
    p.press = press ? press->Ref() : NodeRef{};
    p.drag = drag ? drag->Ref() : NodeRef{};
    p.eligibleForClick = true;
    p.ev.pressed = press;
    // Stored before the handler runs, so a handler that asks about or releases this finger finds
    // it.
    _pointers.push_back(p);
    PointerEvent ev = p.ev;
    Execute<IPointerDownHandler>(press, PointerEventType::Down, [&](auto& h) { h.OnPointerDown(ev); });
}

void EventSystem::PointerMove(int id, Vec2 pos) {
    Pointer* p = Find(id);
    if (!p) return;  // hovering without a press means nothing on a touch screen
    p->ev.delta = pos - p->ev.position;
    p->ev.position = pos;
    p->ev.pressed = p->press.Get();
    Node* newHit = Raycast(pos);
    if (Node* old = p->hit.Get(); old && old != newHit) SendExit(old, newHit, p->ev);
    p = Find(id);
    if (!p) return;
    p->hit = newHit ? newHit->Ref() : NodeRef{};

    Node* drag = p->drag.Get();
    if (!drag) return;
    // Measured from the press point, not from the last move, so slow movement adds up: with a
    // threshold of 10, steps of 4 pixels in one direction begin the drag on the third, at 12.
    if (!p->ev.dragging && Vec2::Distance(pos, p->ev.pressPosition) >= DragThresholdPixels()) {
        // Another finger already drags it: this one moved too far for a tap, and drags nothing.
        if (DraggedByAnother(*drag, id) &&
            !HasHandler<IMultiFingerDragHandler>(*drag, PointerEventType::Drag)) {
            // With drag cleared, later moves of this finger stop at the null check above, even
            // after the other finger has lifted.
            p->drag = {};
            p->eligibleForClick = false;
            return;
        }
        p->ev.dragging = true;
        p->eligibleForClick = false;
        PointerEvent ev = p->ev;
        Execute<IBeginDragHandler>(drag, PointerEventType::BeginDrag, [&](auto& h) { h.OnBeginDrag(ev); });
        p = Find(id);
        if (!p) return;
        // A drag taken by a parent (a scrolling strip) releases the child that took the press.
        if (Node* press = p->press.Get(); press && press != drag) {
            // Cleared before the call, so the later PointerUp has no press target and sends
            // neither a second up nor a click.
            p->press = {};
            p->ev.pressed = nullptr;
            PointerEvent up = p->ev;
            Execute<IPointerUpHandler>(press, PointerEventType::Up, [&](auto& h) { h.OnPointerUp(up); });
            p = Find(id);
            if (!p) return;
        }
    }
    if (p->ev.dragging) {
        PointerEvent ev = p->ev;
        Execute<IDragHandler>(p->drag.Get(), PointerEventType::Drag, [&](auto& h) { h.OnDrag(ev); });
    }
}

void EventSystem::PointerUp(int id, Vec2 pos) {
    Pointer* found = Find(id);
    if (!found) return;
    // Take the pointer out first: handlers may press again with the same id.
    Pointer p = *found;
    std::erase_if(_pointers, [id](const Pointer& q) { return q.ev.pointerId == id; });

    p.ev.delta = pos - p.ev.position;
    p.ev.position = pos;
    Node* hit = Raycast(pos);
    if (Node* old = p.hit.Get(); old && old != hit) SendExit(old, hit, p.ev);

    Node* press = p.press.Get();
    p.ev.pressed = press;
    PointerEvent ev = p.ev;
    Execute<IPointerUpHandler>(press, PointerEventType::Up, [&](auto& h) { h.OnPointerUp(ev); });
    // Resolved again, because the up handler may have destroyed the node.
    press = p.press.Get();
    if (press && p.eligibleForClick && !p.ev.dragging) {
        Node* clickTarget = FindHandler<IPointerClickHandler>(hit, PointerEventType::Click);
        // A release over another click handler, or a press taken by a different node's down
        // handler, gives no click.
        if (clickTarget == press)
            Execute<IPointerClickHandler>(press, PointerEventType::Click,
                                          [&](auto& h) { h.OnPointerClick(ev); });
    }
    if (p.ev.dragging)
        Execute<IEndDragHandler>(p.drag.Get(), PointerEventType::EndDrag, [&](auto& h) { h.OnEndDrag(ev); });
    // A finger leaving the glass leaves whatever it was over.
    if (hit) SendExit(hit, nullptr, ev);
}

void EventSystem::CancelAll() {
    // PointerUp removes the entry before it calls handlers, so each pass ends one pointer. These
    // are ordinary releases: a press that never became a drag can still click.
    while (!_pointers.empty()) {
        const Pointer& p = _pointers.front();
        PointerUp(p.ev.pointerId, p.ev.position);
    }
}

}  // namespace Platform
