#pragma once

#include <vector>

#include "core/Event.h"
#include "core/ISceneController.h"

namespace Velto {

class VEngine;

/// The scene starter as its controllers see it.
class ISceneStarter {
  public:
    virtual ~ISceneStarter() = default;

    /// The live engine (set at the start step).
    virtual VEngine* Engine() const = 0;
    /// Raised once, after every controller was initialised.
    Event<ISceneStarter&> OnStartSceneController;

    /// The first collected controller that is a T, initialised or not; nullptr on a miss.
    template <class T>
    T* GetController(bool assertIfNull = true) const {
        for (ISceneController* c : Controllers())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        (void)assertIfNull;
        return nullptr;
    }

  protected:
    virtual const std::vector<ISceneController*>& Controllers() const = 0;
};

}  // namespace Velto
