#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "core/VObservable.h"

namespace Velto {

/// Watches several observables against fresh candidate values. Each `Check` brings at most one of
/// them up to date, the first that differs, so a listener sees one change per call.
///
/// The observables are shared: whoever made them may keep subscribing to them directly.
template <class T>
class VConditional final {
  public:
    using Observable = std::shared_ptr<VObservable<T>>;

    explicit VConditional(std::vector<Observable> values) : _values(std::move(values)) {}
    template <class... O>
    requires(std::convertible_to<O, Observable>&&...) explicit VConditional(O... values)
        : _values{Observable(std::move(values))...} {}

    /// Convenience for watchers that own their observables: one new observable per initial value.
    static VConditional FromValues(std::initializer_list<T> initial) {
        std::vector<Observable> values;
        values.reserve(initial.size());
        for (const T& v : initial) values.push_back(std::make_shared<VObservable<T>>(v));
        return VConditional(std::move(values));
    }

    const std::vector<Observable>& Values() const { return _values; }

    void Check(std::span<const T> candidates) {
        if (candidates.size() != _values.size()) return;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (_values[i]->Value() == candidates[i]) continue;
            _values[i]->Next(candidates[i]);
            OnChange();
            return;
        }
    }
    void Check(std::initializer_list<T> candidates) {
        Check(std::span<const T>(candidates.begin(), candidates.size()));
    }
    template <class... C>
    requires(sizeof...(C) > 0 &&
             (std::convertible_to<const C&, T> && ...)) void Check(const C&... candidates) {
        const T list[] = {T(candidates)...};
        Check(std::span<const T>(list, sizeof...(C)));
    }

    Event<> OnChange;

  private:
    std::vector<Observable> _values;
};

}  // namespace Velto
