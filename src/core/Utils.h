#pragma once

#include <functional>
#include <utility>

namespace Velto {

struct Utils {
    /// Calls success with t seen as a U, when it is one (class, subclass or interface).
    /// The target type comes first so that the source type can be deduced: TryCastTo<Image>(c, f).
    template <class U, class T, class F>
    static void TryCastTo(T* t, F&& success) {
        if (auto* u = dynamic_cast<U*>(t)) std::invoke(success, *u);
    }
    template <class U, class T, class F>
    static void TryCastTo(T& t, F&& success) {
        TryCastTo<U>(&t, std::forward<F>(success));
    }
};

}  // namespace Velto
