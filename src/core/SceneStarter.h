#pragma once

#include <vector>

#include "core/ISceneStarter.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace Velto {

/// The scene's counterpart of the engine: collects the controllers of its configured nodes,
/// initialises them once, then updates them every frame.
class SceneStarter final : public Platform::Component, public ISceneStarter {
  public:
    /// The nodes whose controller components this starter drives, in order.
    std::vector<Platform::NodeRef> m_sceneControllerObjs;

    VEngine* Engine() const override { return _engine; }

  protected:
    void Started() override;
    void Update(float dt) override;
    const std::vector<ISceneController*>& Controllers() const override { return _controllers; }

  private:
    std::vector<ISceneController*> _controllers;
    VEngine* _engine = nullptr;
};

}  // namespace Velto
