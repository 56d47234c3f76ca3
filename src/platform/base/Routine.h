#pragma once

#include <functional>
#include <utility>

#include "platform/base/CoroutineSupport.h"

namespace Platform {

/// A piece of work that runs across frames on the main thread: a coroutine returning Routine that
/// waits with `co_await NextFrame{}` or `co_await WaitUntil{condition}`. It does nothing until a
/// RoutineRunner starts it; destroying an unfinished routine destroys its locals without running
/// any more of it.
///
/// Parameters are copied into the routine, so take them by value: references would outlive what
/// they refer to.
class Routine {
  public:
    struct promise_type {
        std::function<bool()> waitingFor;  // empty: just the next frame

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        Coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = Coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Runs on to the next wait, unless what the routine waits for has not happened yet. False once
    /// the routine has ended (or when there is none).
    bool Resume();
    bool IsDone() const { return !_handle || _handle.done(); }

  private:
    explicit Routine(Handle h) : _handle(h) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = nullptr;
    }
    Handle _handle = nullptr;
};

/// Waits one frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle) const noexcept {}
    void await_resume() const noexcept {}
};

/// Waits until `condition` holds; it is checked now and then once per frame.
struct WaitUntil {
    std::function<bool()> condition;

    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::Handle h) { h.promise().waitingFor = std::move(condition); }
    void await_resume() const noexcept {}
};

}  // namespace Platform
