#pragma once

#include <memory>
#include <optional>
#include <type_traits>

namespace Velto {

namespace detail {
template <class T>
struct IsNullableHandle : std::is_pointer<T> {};
template <class T>
struct IsNullableHandle<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

/// "An element or none": handles (raw and shared pointers) are their own none (null), anything else
/// is wrapped in std::optional. Default-constructed, both are none.
template <class T>
using Maybe = std::conditional_t<detail::IsNullableHandle<std::remove_cv_t<T>>::value, std::remove_cv_t<T>,
                                 std::optional<std::remove_cv_t<T>>>;

}  // namespace Velto
