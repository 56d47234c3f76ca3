#pragma once

namespace Velto {

class ISceneStarter;

/// A per-scene controller, driven by its scene's starter.
class ISceneController {
  public:
    virtual ~ISceneController() = default;
    /// Once, at the scene starter's start step.
    virtual void InitSceneController(ISceneStarter& sceneStarter) = 0;
    /// Once per frame.
    virtual void UpdateSceneController(float dt) = 0;
};

}  // namespace Velto
