/*
 * Makes a pool of bullets once and moves them between an available and a filled list, both used
 * from the back. InitContainer comes first, then Reset and Show choose the bullets to fill,
 * FillLast moves one at a time, and UpdateContainer runs the fades.
 */
#include "ui/TikoHudBulletContainer.h"

#include <algorithm>
#include <cstddef>

#include "core/ISceneStarter.h"
#include "core/NodeExt.h"
#include "input/VParticlePool.h"
#include "platform/scene/Node.h"
#include "ui/TikoHudBullet.h"

namespace Tiko {

TikoHudBulletContainer& TikoHudBulletContainer::InitContainer(Velto::ISceneStarter& sceneStarter,
                                                              int maxCount) {
    _sceneStarter = &sceneStarter;
    _particlePool = sceneStarter.GetController<Velto::TwoDee::VParticlePool>(false);
    for (int i = 0; i < maxCount; ++i) {
        TikoHudBullet* bullet = Velto::NodeExt::Clone<TikoHudBullet>(bulletTemplate, GetNode());
        // A failed clone is skipped, so the pool can hold fewer than maxCount.
        if (!bullet) continue;
        bullet->InitBullet(*this);
        _poolBullets.push_back(bullet);
    }
    return *this;
}

TikoHudBulletContainer& TikoHudBulletContainer::Reset() {
    _availableBullets = _poolBullets;
    _filledBullets.clear();
    // A fill duration of 0 also drops a fade still running, which would otherwise go on changing
    // the alpha.
    for (TikoHudBullet* bullet : _poolBullets) bullet->Show(false).Fill(false, 0);
    return *this;
}

void TikoHudBulletContainer::Show(int count) {
    // The count is held between 0 and the pool size: with 5 bullets, -1 gives 0 and 8 gives 5.
    const std::size_t n = std::min(_poolBullets.size(), static_cast<std::size_t>(std::max(count, 0)));
    _availableBullets.assign(_poolBullets.begin(), _poolBullets.begin() + static_cast<std::ptrdiff_t>(n));
    for (TikoHudBullet* bullet : _availableBullets) bullet->Show(true);
}

void TikoHudBulletContainer::FillLast(bool flag) {
    if (!flag) {
        if (_filledBullets.empty()) return;
        TikoHudBullet* bullet = _filledBullets.back();
        _filledBullets.pop_back();
        bullet->Fill(false, durationFill);
        // Goes to the back, so the bullet just emptied is the next to fill: with A, B, C shown, C
        // and B fill, B empties, and B fills again.
        _availableBullets.push_back(bullet);
        return;
    }
    if (!_availableBullets.empty()) {
        TikoHudBullet* bullet = _availableBullets.back();
        _availableBullets.pop_back();
        bullet->Fill(true, durationFill);
        _filledBullets.push_back(bullet);
        if (_particlePool && !particleFill.empty())
            _particlePool->Activate(particleFill, bullet->GetNode().Position());
    }
    if (IsFull()) OnFull();
}

void TikoHudBulletContainer::UpdateContainer(float dt) {
    for (TikoHudBullet* bullet : _poolBullets) bullet->UpdateBullet(dt);
}

}  // namespace Tiko
