#pragma once

namespace Velto {

/// An object whose payload can be exchanged with another one's by `CSwapper`.
template <class T>
class ISwappable {
  public:
    virtual ~ISwappable() = default;
    virtual T SwapData() const = 0;
    virtual void SetSwapData(T data) = 0;
};

}  // namespace Velto
