#pragma once

#include <vector>

#include "core/Event.h"
#include "core/VObservable.h"
#include "food/TikoFoodGameElementBase.h"
#include "platform/scene/Node.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::Food {

/// Fades a set of sprites together: every change of Alpha reaches each of them.
class TikoFoodGameIngredGroup : public TikoFoodGameElementBase {
  public:
    Velto::VObservable<float> Alpha{0.0f};
    /// Alpha set at initialisation.
    float initAlpha = 1;

    /// Base first; takes in every sprite under the group, inactive ones too, then sets initAlpha.
    void InitGameElement(TikoFoodGameController& gc) override;

    /// Adds a sprite at the current Alpha and moves it under the group, keeping where it is.
    void AddRenderer(Platform::SpriteRenderer* r);

    std::size_t RendererCount() const { return _renderers.size(); }

  private:
    // Each sprite with its node, so one destroyed meanwhile is skipped rather than touched.
    struct Entry {
        Platform::SpriteRenderer* renderer;
        Platform::NodeRef node;
    };
    void Apply(const Entry& e, float alpha) const;

    std::vector<Entry> _renderers;
    Velto::ScopedSubscription _onAlpha;
};

}  // namespace Tiko::Food
