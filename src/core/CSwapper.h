#pragma once

#include <utility>

#include "core/ISwappable.h"

namespace Velto {

template <class T>
class CSwapper final {
  public:
    /// Exchanges the payloads of two different objects; swapping an object with itself does nothing.
    static void SetSwap(ISwappable<T>& swapUnit1, ISwappable<T>& swapUnit2) {
        if (&swapUnit1 == &swapUnit2) return;
        T saved = swapUnit1.SwapData();
        swapUnit1.SetSwapData(swapUnit2.SwapData());
        swapUnit2.SetSwapData(std::move(saved));
    }
};

}  // namespace Velto
