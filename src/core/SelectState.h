#pragma once

#include <optional>
#include <utility>

namespace Velto {

/// An optional selection: an index and the selected model.
template <class T>
class SelectState final {
  public:
    SelectState() = default;
    SelectState(int idx, std::optional<T> model) : Idx(idx), Model(std::move(model)) {}

    bool Selected() const { return Idx >= 0; }

    void Reset() {
        Idx = -1;
        Model.reset();
    }

    int Idx = -1;
    std::optional<T> Model;
};

}  // namespace Velto
