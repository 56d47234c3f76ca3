#pragma once

namespace Tiko::Food {

/// Food that a rolling pin works on.
class IRollable {
  public:
    virtual ~IRollable() = default;
    virtual void OnRollStart() = 0;
    virtual void OnRolling() = 0;
    virtual void OnRollStop() = 0;
};

}  // namespace Tiko::Food
