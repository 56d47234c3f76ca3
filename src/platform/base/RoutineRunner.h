#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/Routine.h"
#include "platform/scene/Component.h"

namespace Platform {

class Node;

/// Runs routines for its node: each one runs to its first wait when it is started, then on once per
/// frame in this component's update. While the node is inactive the routines wait; when the node is
/// destroyed they are dropped unfinished, so they end with whatever owns them.
class RoutineRunner : public Component {
  public:
    /// The node's runner, added when it has none.
    static RoutineRunner& On(Node& node);

    void Start(Routine routine);
    /// Drops every routine unfinished. From inside a routine, the drop happens once this frame's
    /// resumptions are over (a routine started after the call is kept).
    void StopAll();
    std::size_t RunningCount() const { return _routines.size(); }

  protected:
    void Update(float dt) override;
    void Destroyed() override { StopAll(); }

  private:
    std::vector<Routine> _routines;
    bool _updating = false;
    std::size_t _stopCount = 0;  // routines to drop once the update is over
};

}  // namespace Platform
