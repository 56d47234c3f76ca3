#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace Velto {
class ISceneStarter;
}

namespace Velto::UI {

class VScreenManager;

/// One page of a screen manager. Shown means its node is active. Screens that animate their way in
/// or out override SetShow and keep IsTransitioning up meanwhile, which holds every switch off.
class VScreen : public Platform::Component {
  public:
    /// Parts of a screen that need its start and its frames.
    class IScreenComponent {
      public:
        virtual ~IScreenComponent() = default;
        virtual void InitScreenComponent(VScreen& screen) = 0;
        virtual void UpdateScreenComponent(float dt) = 0;
    };

    std::string id;
    bool isDefault = false;
    bool IsTransitioning = false;
    ISceneStarter* SceneStarter = nullptr;

    bool IsVisible() const;
    void SetIsVisible(bool visible);

    virtual void InitScreen(ISceneStarter& sceneStarter, VScreenManager& controller);
    virtual void UpdateScreen(float dt);
    /// Shows or hides the screen and calls onDone once it got there; here that is at once.
    virtual void SetShow(bool flag, std::function<void()> onDone);

    VScreenManager* Manager() const { return _screenManager; }

  private:
    VScreenManager* _screenManager = nullptr;
    std::vector<IScreenComponent*> _components;
};

}  // namespace Velto::UI
