#pragma once

namespace Velto {

/// A two-state flag that also reads as an index (0 off, 1 on), handy for two-sprite buttons.
class ToggleState final {
  public:
    explicit ToggleState(bool state) : State(state) {}

    int Idx() const { return State ? 1 : 0; }
    void Toggle() { State = !State; }

    bool State;
};

}  // namespace Velto
