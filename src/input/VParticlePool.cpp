#include "input/VParticlePool.h"

#include "core/Print.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"

namespace Velto::TwoDee {

void VParticlePool::InitSceneController(ISceneStarter& sceneStarter) {
    (void)sceneStarter;
    for (const TemplateConfig& entry : templates) Clone(entry);
    _pool.OnPoolEmpty = [this](const std::string& id) {
        for (const TemplateConfig& entry : templates) {
            if (entry.id != id) continue;
            if (!entry.cloneWhenEmpty) return false;
            Clone(entry);
            return true;
        }
        return false;
    };
}

void VParticlePool::UpdateSceneController(float dt) {
    // By index: a release listener may ask for an effect that grows the list.
    for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->UpdateObject(dt);
}

VParticleObject* VParticlePool::Activate(const std::string& id, Platform::Vec3 worldPos) {
    auto* obj = static_cast<VParticleObject*>(_pool.Get(id));
    if (!obj) return nullptr;
    obj->SetPosition({worldPos.x, worldPos.y, obj->Position().z});
    // The copy began playing where it last stood; playing again from its new place keeps a steady
    // emitter from spraying its first particles along the jump.
    if (Platform::ParticleSystem* particle = obj->Particle()) particle->Play(true);
    return obj;
}

bool VParticlePool::Stop(const std::string& id) {
    return _pool.TryRelease(id);
}

void VParticlePool::Clone(const TemplateConfig& config) {
    for (int i = 0; i < config.initCount; ++i) {
        Platform::Node& copy = config.particleTemplate.Instantiate(GetNode());
        auto* particle = copy.GetComponent<Platform::ParticleSystem>();
        if (!particle) {
            Print::Warn("particle template", config.particleTemplate.name, "has no particle system");
            Platform::Node::Destroy(&copy);
            return;
        }
        _objects.push_back(std::make_unique<VParticleObject>(*particle, config));
        _pool.Add(*_objects.back());
    }
}

}  // namespace Velto::TwoDee
