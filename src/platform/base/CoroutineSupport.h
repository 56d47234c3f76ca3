#pragma once

// The browser's C++ library (libc++ 13) still keeps coroutines under std::experimental; everything
// else has <coroutine>. Routines name the types through here so both compile from one source.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Platform::Coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Platform::Coro
#else
#include <experimental/coroutine>
namespace Platform::Coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Platform::Coro
#endif
