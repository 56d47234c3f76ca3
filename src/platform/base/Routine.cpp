#include "platform/base/Routine.h"

#include "platform/base/Log.h"

namespace Platform {

void Routine::promise_type::unhandled_exception() noexcept {
    // The routine ends here; the frame goes on.
    Log::Error("A routine ended with an exception");
}

bool Routine::Resume() {
    if (IsDone()) return false;
    // The routine may move this object (a runner's list growing while it runs): keep the handle.
    Handle h = _handle;
    auto& waitingFor = h.promise().waitingFor;
    if (waitingFor) {
        if (!waitingFor()) return true;
        waitingFor = nullptr;
    }
    h.resume();
    return !h.done();
}

}  // namespace Platform
