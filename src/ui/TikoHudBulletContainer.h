#pragma once

#include <string>
#include <vector>

#include "core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/NodeTemplate.h"

namespace Velto {
class ISceneStarter;
namespace TwoDee {
class VParticlePool;
}
}  // namespace Velto

namespace Tiko {

class TikoHudBullet;

/// A row of bullets that fill one by one, from the last shown to the first, and empty again in the
/// reverse order.
class TikoHudBulletContainer : public Platform::Component {
  public:
    /// Raised by every fill that leaves no bullet to fill, also when the row was already full.
    Velto::Event<> OnFull;

    /// Builds one bullet; its root carries a TikoHudBullet.
    Platform::NodeTemplate bulletTemplate;
    float durationFill = 0.3f;
    /// Effect played where a bullet fills; empty for none.
    std::string particleFill;

    Velto::ISceneStarter* SceneStarter() const { return _sceneStarter; }
    bool IsFull() const { return _availableBullets.empty(); }
    /// Every bullet made, in order.
    const std::vector<TikoHudBullet*>& Bullets() const { return _poolBullets; }

    /// Keeps the starter, finds the scene's effects and makes maxCount bullets under this node.
    TikoHudBulletContainer& InitContainer(Velto::ISceneStarter& sceneStarter, int maxCount);
    /// Hides and empties every bullet at once; all of them count as unfilled.
    TikoHudBulletContainer& Reset();
    /// The first count bullets are shown and are the ones to fill. Meant for an empty row: after
    /// InitContainer or Reset.
    void Show(int count);
    /// true: fills the last unfilled bullet; false: empties the one filled last.
    void FillLast(bool flag);
    void UpdateContainer(float dt);

  private:
    Velto::ISceneStarter* _sceneStarter = nullptr;
    Velto::TwoDee::VParticlePool* _particlePool = nullptr;
    std::vector<TikoHudBullet*> _poolBullets;
    std::vector<TikoHudBullet*> _availableBullets;
    // Used as a stack: the most recently filled bullet is at the back.
    std::vector<TikoHudBullet*> _filledBullets;
};

}  // namespace Tiko
