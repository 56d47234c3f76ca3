/*
 * Moves one effect copy between playing and idle. Activation sets _playing, shows the node and
 * starts the particle system; UpdateObject compares that flag with the live particle state and,
 * once they disagree, sends the copy through Release to its pool.
 */
#include "input/VParticleObject.h"

#include "platform/render/ParticleSystem.h"

namespace Velto::TwoDee {

VParticleObject::VParticleObject(Platform::ParticleSystem& particle, const TemplateConfig& config)
    : _particle(&particle), _node(particle.GetNode().Ref()), _id(config.id) {}

void VParticleObject::InitPoolObject(Generic::VObjectPool& pool) {
    _pool = &pool;
    OnReleased();
}

void VParticleObject::OnActivated() {
    // Set even when the node is gone, so the next update hands the dead copy back.
    _playing = true;
    Platform::Node* node = _node.Get();
    if (!node) return;
    node->SetActive(true);
    _particle->Play(true);
}

void VParticleObject::OnReleased() {
    _playing = false;
    Platform::Node* node = _node.Get();
    if (!node) return;
    _particle->Stop(true, false);
    node->SetActive(false);
}

void VParticleObject::Release() {
    if (_pool) _pool->Release(*this);
}

void VParticleObject::UpdateObject(float dt) {
    (void)dt;
    // The _playing check keeps idle copies, which are not playing either, from being released
    // again on every update.
    if (_playing && !IsPlaying()) Release();
}

bool VParticleObject::IsPlaying() const {
    const Platform::ParticleSystem* particle = Particle();
    return particle && particle->IsPlaying(true);
}

Platform::Vec3 VParticleObject::Position() const {
    const Platform::Node* node = _node.Get();
    return node ? node->Position() : Platform::Vec3{};
}

void VParticleObject::SetPosition(Platform::Vec3 position) {
    if (Platform::Node* node = _node.Get()) node->SetPosition(position);
}

Platform::ParticleSystem* VParticleObject::Particle() const {
    // _particle keeps its value after the node is gone, so the node reference decides whether it
    // may still be used.
    return _node ? _particle : nullptr;
}

}  // namespace Velto::TwoDee
