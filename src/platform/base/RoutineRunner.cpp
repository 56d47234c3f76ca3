#include "platform/base/RoutineRunner.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace Platform {

RoutineRunner& RoutineRunner::On(Node& node) {
    if (auto* runner = node.GetComponent<RoutineRunner>()) return *runner;
    return node.AddComponent<RoutineRunner>();
}

void RoutineRunner::Start(Routine routine) {
    if (!routine.Resume()) return;
    _routines.push_back(std::move(routine));
}

void RoutineRunner::StopAll() {
    if (_updating) {
        // The running routine's frame cannot go while it runs.
        _stopCount = _routines.size();
        return;
    }
    _routines.clear();
}

void RoutineRunner::Update(float) {
    if (_routines.empty()) return;
    _updating = true;
    // Routines started meanwhile are appended and already ran their first part: not this frame.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count && _stopCount == 0; ++i) _routines[i].Resume();
    _updating = false;
    _routines.erase(_routines.begin(), _routines.begin() + static_cast<std::ptrdiff_t>(_stopCount));
    _stopCount = 0;
    std::erase_if(_routines, [](const Routine& r) { return r.IsDone(); });
}

}  // namespace Platform
