/*
 * Keeps one alpha for a list of sprites. InitGameElement collects them and subscribes to Alpha,
 * and AddRenderer lets others join later at the current value.
 */
#include "food/TikoFoodGameIngredGroup.h"

#include <algorithm>

#include "platform/render/SpriteRenderer.h"

namespace Tiko::Food {

void TikoFoodGameIngredGroup::Apply(const Entry& e, float alpha) const {
    if (e.node) e.renderer->color.a = alpha;
}

void TikoFoodGameIngredGroup::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    // Emptied first, so initialising again does not list a sprite twice.
    _renderers.clear();
    for (Platform::SpriteRenderer* r : GetNode().GetComponentsInChildren<Platform::SpriteRenderer>(true))
        _renderers.push_back({r, r->GetNode().Ref()});
    _onAlpha = Alpha.Subscribe([this](float alpha) {
        for (const Entry& e : _renderers) Apply(e, alpha);
    });
    // Sent once the list is filled and the subscription stands, so initAlpha reaches the sprites
    // just collected.
    Alpha.Next(initAlpha);
}

void TikoFoodGameIngredGroup::AddRenderer(Platform::SpriteRenderer* r) {
    if (!r) return;
    // Dead entries go before the search: a new sprite may get the address of a destroyed one, and
    // the pointer test would then take it for known.
    std::erase_if(_renderers, [](const Entry& e) { return !e.node; });
    const bool known =
        std::any_of(_renderers.begin(), _renderers.end(), [r](const Entry& e) { return e.renderer == r; });
    if (!known) _renderers.push_back({r, r->GetNode().Ref()});
    r->color.a = Alpha.Value();
    // A sprite on the group itself, or above it, cannot move under it.
    if (!GetNode().IsChildOf(r->GetNode())) r->GetNode().SetParent(&GetNode(), true);
}

}  // namespace Tiko::Food
