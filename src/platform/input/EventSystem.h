#pragma once

#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Node.h"

namespace Platform {

class World;
class Camera;

/// For a component that follows every finger on it at once (a surface reporting each touch): its
/// node takes drags from several fingers together instead of belonging to the first.
class IMultiFingerDragHandler {
  public:
    virtual ~IMultiFingerDragHandler() = default;
};

/// Turns raw pointer input (down, move, up per pointer id) into pointer events on nodes.
///
/// A press hits UI graphics first (canvases with the higher sorting order first, then the later drawn
/// graphic), then 2D colliders seen through the main camera, the one drawn on top first (by the DrawList
/// SortKey its node's sprite renderer has). Up, drag and end drag go to the node that took the press; a
/// release gives up, then click (only when no drag began and the pointer is still over the pressed node),
/// then end drag. Leaving the pressed node gives it an exit. Every pointer id is tracked on its own, and a
/// node being dragged belongs to the finger dragging it: another finger that tries to drag it too gets no
/// drag events (its press, release and exit still come), unless the node opts in with
/// IMultiFingerDragHandler.
class EventSystem {
  public:
    explicit EventSystem(World& world) : _world(world) {}

    /// Movement (in pixels at 160 dpi) before a press becomes a drag; scaled by the screen's density.
    float dragThreshold = 10;
    float DragThresholdPixels() const;

    void PointerDown(int pointerId, Vec2 screenPos);
    void PointerMove(int pointerId, Vec2 screenPos);
    void PointerUp(int pointerId, Vec2 screenPos);
    /// Ends every pointer at its last position (the app lost focus, the window went away).
    void CancelAll();

    /// The node a press at this point would hit, or nullptr.
    Node* Raycast(Vec2 screenPos) const;
    bool IsPointerDown(int pointerId) const;
    std::size_t ActivePointers() const { return _pointers.size(); }

  private:
    struct Pointer {
        PointerEvent ev;
        NodeRef hit;    // what the pointer is over
        NodeRef press;  // took the down (or the click when nobody takes downs)
        NodeRef drag;   // takes drags
        bool eligibleForClick = false;
    };
    Pointer* Find(int id);
    const Pointer* Find(int id) const;
    Node* RaycastUI(Vec2 screenPos) const;
    Node* RaycastWorld(Vec2 screenPos) const;
    void SendExit(Node* from, Node* stillOver, const PointerEvent& ev);
    /// Whether a pointer other than id is dragging node.
    bool DraggedByAnother(const Node& node, int id) const;

    World& _world;
    std::vector<Pointer> _pointers;
    // Rebuilt at every hit test; kept for its storage.
    mutable DrawList _drawList;
};

}  // namespace Platform
