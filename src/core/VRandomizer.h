#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/ListExt.h"
#include "core/Maybe.h"

namespace Velto::Generic {

/// Draws from a list that its owner keeps changing: the list is shared, not copied.
template <class T>
class VRandomizer {
  public:
    explicit VRandomizer(std::shared_ptr<const std::vector<T>> items) : _items(std::move(items)) {}

    /// Any item of the list as it is now; none when it is empty.
    Maybe<T> Next() const { return ListExt::PickRandom(_items.get()); }

  private:
    std::shared_ptr<const std::vector<T>> _items;
};

}  // namespace Velto::Generic
