/*
 * Keeps the list of pieces on the dish and spaces them out as OnGrate adds them. ForceDone brings
 * them all to full alpha and sets IsDone, and Melt swaps their parent for the melted sprite.
 */
#include "food/TikoFoodGameGratterTarget.h"

#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "food/TikoFoodGameGratterPiece.h"
#include "input/VParticlePool.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameGratterTarget::OnGrate(Platform::Vec2 pos) {
    // The comparison is strict: a piece at (0, 0) blocks one at (0.9, 0) but not one at (1, 0).
    for (TikoFoodGameGratterPiece* piece : _pieces)
        if (Platform::Vec2::Distance(piece->GetNode().Position().XY(), pos) < kPieceSpacing) return;
    if (!templatePiece) return;
    Platform::Node& node = templatePiece.Instantiate(parentPieces ? *parentPieces : GetNode());
    auto* piece = node.GetComponent<TikoFoodGameGratterPiece>();
    if (!piece) {
        // Without the piece component the new node is removed again, so _pieces never holds a
        // null.
        Platform::Node::Destroy(&node);
        return;
    }
    piece->Init(*this, pos);
    _pieces.push_back(piece);
}

void TikoFoodGameGratterTarget::ForceDone() {
    if (IsDone.Value()) return;
    for (TikoFoodGameGratterPiece* piece : _pieces) piece->Show(true);
    if (_particlePool) _particlePool->Activate(particleDone, GetNode().Position());
    if (_sfx) _sfx->PlaySound(sfxDone);
    // Raised last, so subscribers find the pieces already shown.
    IsDone.Next(true);
}

void TikoFoodGameGratterTarget::Melt() {
    if (VELTO_CONFIGURED(parentPieces)) parentPieces->SetActive(false);
    if (VELTO_CONFIGURED(srMelt)) srMelt->GetNode().SetActive(true);
}

}  // namespace Tiko::Food
