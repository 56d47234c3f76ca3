#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ISceneController.h"
#include "core/VObjectPool.h"
#include "input/TemplateConfig.h"
#include "input/VParticleObject.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Velto::TwoDee {

/// The scene's effects by id. Copies are made up front under this node; a request takes an idle
/// copy, places and plays it, and a copy that stops by itself comes back on the next update. Looping
/// effects stay out until their holder releases them or Stop is called.
class VParticlePool : public Platform::Component, public ISceneController {
  public:
    /// The effects of this scene, in order; the first entry of an id is the one that counts.
    std::vector<TemplateConfig> templates;

    /// Makes every entry's copies and lets the ids that allow it grow on demand.
    void InitSceneController(ISceneStarter& sceneStarter) override;
    /// Hands finished effects back to the pool.
    void UpdateSceneController(float dt) override;

    /// An idle copy of id, playing at the x and y of worldPos and its own depth; nullptr for an
    /// unknown id or when every copy is busy and the id may not grow.
    VParticleObject* Activate(const std::string& id, Platform::Vec3 worldPos);
    /// Releases the earliest activated copy of id still out; false when none is.
    bool Stop(const std::string& id);
    /// Makes config.initCount more copies of the config's template.
    void Clone(const TemplateConfig& config);

  private:
    Generic::VObjectPool _pool;
    std::vector<std::unique_ptr<VParticleObject>> _objects;
};

}  // namespace Velto::TwoDee
