#pragma once

namespace Velto {

class VEngine;

/// An app-wide system: created from a template under the engine node and kept for the whole run.
class ISystem {
  public:
    virtual ~ISystem() = default;
    /// Once, right after the system's node was created from its template.
    virtual void InitSystem() = 0;
    /// Once, after every system has been initialised.
    virtual void StartSystem(VEngine& gameEngine) = 0;
    /// Once per frame.
    virtual void UpdateSystem(float dt) = 0;
};

}  // namespace Velto
