#pragma once

#include <string>

#include "core/Event.h"
#include "core/VObservable.h"
#include "food/TikoFoodGameElementBase.h"

namespace Platform {
class Node;
class SortingGroup;
class SpriteRenderer;
}  // namespace Platform
namespace Velto::TwoDee {
class VDraggable;
class VParticleObject;
}  // namespace Velto::TwoDee

namespace Tiko::Food {

/// A container the player drags and releases: it flies to its pouring pose, tilts, pours and leaves.
/// Needs a VDraggable on its node (and a collider to be touched); may have a sorting group.
class TikoFoodGamePourableBase : public TikoFoodGameElementBase {
  public:
    /// The liquid starts to flow.
    Velto::Event<> OnPourStart;
    /// Turns true once, when the container has finished and left.
    Velto::VObservable<bool> IsDone{false};

    /// Ingredient id: the bowl shows its layer of the same id.
    std::string id;
    /// Tilts while pouring.
    Platform::Node* pourTarget = nullptr;
    /// The container's picture.
    Platform::SpriteRenderer* content = nullptr;
    /// A ghost in the pouring pose: where the container flies and how far it tilts; a hint while dragged.
    Platform::SpriteRenderer* pourDestination = nullptr;
    /// Seconds of the flight in, of the tilt and of the flight out.
    float pourMoveDuration = 0.3f;
    float pouringDuration = 1.0f;
    std::string pourParticle;
    Platform::Node* pourParticlePos = nullptr;
    std::string sfxStartPour;
    /// Where the container goes once it has poured.
    Platform::Node* donePos = nullptr;

    bool Disabled() const;
    void SetDisabled(bool disabled);
    /// Released (or finished): a container pours only once.
    bool IsPoured() const { return _isPoured; }

    /// Base first; hides the ghost and follows the drag handler: release anywhere pours.
    void InitGameElement(TikoFoodGameController& gc) override;

    /// Flies to the pouring pose, tilts, then pours; does nothing once poured.
    virtual void Pour();
    /// Stops everything, hides the container and reports it done (once).
    virtual void ForceDone();

  protected:
    /// The liquid flows: what happens next depends on the container.
    virtual void OnPourBegin() {}
    /// Flies to donePos, turning pourTarget upright on the way when resetRotation, then finishes.
    void OnPourDone(bool resetRotation);

    static void SetAlpha(Platform::SpriteRenderer* renderer, float alpha);

    Velto::TwoDee::VDraggable* _dragHandler = nullptr;
    Platform::SortingGroup* _sortingGroup = nullptr;
    Velto::TwoDee::VParticleObject* _particleObj = nullptr;

  private:
    Velto::TwoDee::VDraggable* DragHandler() const;

    bool _isPoured = false;
    bool _isDragged = false;
    Velto::ScopedSubscription _onDragStart;
    Velto::ScopedSubscription _onDragging;
    Velto::ScopedSubscription _onDragEnd;
};

}  // namespace Tiko::Food
