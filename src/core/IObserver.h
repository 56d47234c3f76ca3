#pragma once

namespace Velto {

/// Messenger observers. `IObserver<>` is the plain marker the messenger stores; `IObserver<T>`
/// receives messages of type T. One class may receive several message types: the marker is a
/// virtual base, so it exists once per observer.
template <class T = void>
class IObserver;

template <>
class IObserver<void> {
  public:
    virtual ~IObserver() = default;
};

template <class T>
class IObserver : public virtual IObserver<void> {
  public:
    virtual void ReceiveMessage(const T& ev) = 0;
};

}  // namespace Velto
