#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "core/Event.h"

namespace Velto {

/// A value whose every change is pushed to its subscribers. `Next` always notifies, even with the
/// value it already holds: state watchers (progress bars, flags) rely on being told again.
///
/// Subscribing is allowed on a const observable: watching a value does not change it, and owners
/// hand out read-only references that others may still observe.
template <class T>
class VObservable final {
  public:
    using Callback = std::function<void(T)>;

    VObservable() requires std::default_initializable<T>
    = default;
    explicit VObservable(T v) : _value(std::move(v)) {}

    VObservable(const VObservable&) = delete;
    VObservable& operator=(const VObservable&) = delete;
    VObservable(VObservable&&) noexcept = default;
    VObservable& operator=(VObservable&&) noexcept = default;

    const T& Value() const { return _value; }

    /// Not called back now; only the following notifications reach it.
    Subscription Subscribe(Callback observer) const { return _observers.Subscribe(std::move(observer)); }

    /// Removes exactly that subscription; an empty or already removed handle changes nothing.
    void Unsubscribe(Subscription& subscription) const { subscription.Unsubscribe(); }
    void Unsubscribe(Subscription&& subscription) const { subscription.Unsubscribe(); }

    void Next(T v) {
        _value = std::move(v);
        Broadcast();
    }

    /// Notifies with the current value. Subscribers get their own copy, so one of them calling
    /// `Next` (or dropping this observable) does not change what the others are told.
    void Broadcast() { _observers.Raise(_value); }

    void Clear() { _observers.Clear(); }

    bool HasSubscribers() const { return _observers.HasSubscribers(); }

  private:
    T _value{};
    mutable Event<T> _observers;
};

}  // namespace Velto
