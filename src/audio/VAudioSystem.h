#pragma once

#include <vector>

#include "audio/IAudioManager.h"
#include "core/Event.h"
#include "core/ISystem.h"
#include "platform/scene/Component.h"

namespace Velto::Audio {

/// The app-wide home of the audio managers found under its node: starts them, tells them every loaded
/// scene and steps them every frame.
class VAudioSystem : public Platform::Component, public ISystem {
  public:
    void InitSystem() override;
    void StartSystem(VEngine& engine) override;
    void UpdateSystem(float dt) override;

    /// The first manager that is a T, or nullptr.
    template <class T>
    T* GetManager() const {
        for (IAudioManager* m : _audioManagers)
            if (auto* t = dynamic_cast<T*>(m)) return t;
        return nullptr;
    }

  private:
    std::vector<IAudioManager*> _audioManagers;
    ScopedSubscription _changeScene;
};

}  // namespace Velto::Audio
