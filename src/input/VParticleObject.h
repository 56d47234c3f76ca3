#pragma once

#include <string>

#include "core/VObjectPool.h"
#include "input/TemplateConfig.h"
#include "platform/base/Math.h"
#include "platform/scene/Node.h"

namespace Platform {
class ParticleSystem;
}

namespace Velto::TwoDee {

/// One pooled copy of an effect: shown and playing while handed out, stopped and hidden while idle.
class VParticleObject final : public Generic::IPoolObject {
  public:
    /// Wraps a copy's particle system; the pool key is the config's id.
    VParticleObject(Platform::ParticleSystem& particle, const TemplateConfig& config);

    std::string ObjId() const override { return _id; }
    /// Remembers the pool and starts out idle.
    void InitPoolObject(Generic::VObjectPool& pool) override;
    void OnActivated() override;
    void OnReleased() override;

    /// Gives the copy back to its pool at once; an idle copy stays as it is.
    void Release();
    /// Gives the copy back once its particle system has stopped by itself.
    void UpdateObject(float dt);

    /// The particle system, its children included, is emitting or still has live particles.
    bool IsPlaying() const;
    /// World position of the copy's node.
    Platform::Vec3 Position() const;
    void SetPosition(Platform::Vec3 position);

    /// The copy's particle system, or nullptr once its node is gone.
    Platform::ParticleSystem* Particle() const;

  private:
    Platform::ParticleSystem* _particle;
    // The copy's node can be taken away by scene code; nothing is touched through a dead node.
    Platform::NodeRef _node;
    std::string _id;
    Generic::VObjectPool* _pool = nullptr;
    bool _playing = false;
};

}  // namespace Velto::TwoDee
