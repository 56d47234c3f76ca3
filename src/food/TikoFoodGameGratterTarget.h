#pragma once

#include <string>
#include <vector>

#include "core/VObservable.h"
#include "food/TikoFoodGameElementBase.h"
#include "platform/base/Math.h"
#include "platform/scene/NodeTemplate.h"

namespace Platform {
class Node;
class SpriteRenderer;
}  // namespace Platform

namespace Tiko::Food {

class TikoFoodGameGratterPiece;

/// The dish under the grater: a grated piece appears wherever the food passes, never two closer
/// than one unit. It has no rule for being full: whoever runs it calls ForceDone.
class TikoFoodGameGratterTarget : public TikoFoodGameElementBase {
  public:
    /// No piece closer than this to another, in world units.
    static constexpr float kPieceSpacing = 1.0f;

    Velto::VObservable<bool> IsDone{false};

    /// Holds the pieces.
    Platform::Node* parentPieces = nullptr;
    /// A node with a TikoFoodGameGratterPiece.
    Platform::NodeTemplate templatePiece;
    std::string particleDone;
    std::string sfxDone;
    /// The melted look, shown instead of the pieces.
    Platform::SpriteRenderer* srMelt = nullptr;

    /// A new piece at pos, unless one lies closer than a unit.
    void OnGrate(Platform::Vec2 pos);
    /// Shows every piece at once, with a puff and a sound; the dish is done.
    void ForceDone();
    void Melt();

    const std::vector<TikoFoodGameGratterPiece*>& Pieces() const { return _pieces; }

  private:
    std::vector<TikoFoodGameGratterPiece*> _pieces;
};

}  // namespace Tiko::Food
