#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/ListExt.h"
#include "core/Maybe.h"

namespace Velto::Generic {

/// A list handed out in turn (cycling) or at random, such as the variations of one sound.
template <class T>
class VPickableList {
  public:
    VPickableList() = default;
    explicit VPickableList(std::vector<T> items) : _items(std::move(items)) {}

    /// The items in order, starting over after the last; none for an empty list.
    Maybe<T> Next() {
        if (_items.empty()) return Maybe<T>{};
        Maybe<T> item(_items[static_cast<std::size_t>(_counter)]);
        _counter = (_counter + 1) % static_cast<int>(_items.size());
        return item;
    }
    /// Any item; does not move the turn on.
    Maybe<T> Random() const { return ListExt::PickRandom(_items); }

    const std::vector<T>& Items() const { return _items; }

  private:
    std::vector<T> _items;
    int _counter = 0;
};

}  // namespace Velto::Generic
