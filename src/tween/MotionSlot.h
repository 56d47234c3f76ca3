#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace Velto::Tween {

/// Holds at most one motion of a kind. A motion replaced (or cleared) from one of its own
/// callbacks is kept alive until its step is over, and a step reports the end only for the motion
/// that is still the slot's, so a replaced motion never raises its end callbacks.
template <class M>
class MotionSlot {
  public:
    template <class... A>
    M& Emplace(A&&... args) {
        auto next = std::make_unique<M>(std::forward<A>(args)...);
        Clear();
        _cur = std::move(next);
        return *_cur;
    }
    void Clear() {
        if (!_cur) return;
        if (_depth > 0)
            _retired.push_back(std::move(_cur));
        else
            _cur.reset();
    }
    M* Get() const { return _cur.get(); }
    bool IsCurrent(const M& m) const { return _cur.get() == &m; }
    explicit operator bool() const { return _cur != nullptr; }

    /// Runs code that may raise the motion's callbacks (starting it, for one).
    template <class F>
    void Guard(F&& f) {
        ++_depth;
        f();
        if (--_depth == 0) _retired.clear();
    }
    /// Advances the motion with step (true when it has finished). Hands back the finished motion,
    /// already taken out of the slot, so its end callbacks may start the next one; nullptr while it
    /// runs or when it was replaced meanwhile.
    template <class F>
    std::unique_ptr<M> Step(F&& step) {
        if (!_cur) return nullptr;
        M* running = _cur.get();
        bool finished = false;
        Guard([&] { finished = step(*running); });
        if (!finished || _cur.get() != running) return nullptr;
        return std::move(_cur);
    }

  private:
    std::unique_ptr<M> _cur;
    std::vector<std::unique_ptr<M>> _retired;
    int _depth = 0;
};

}  // namespace Velto::Tween
