#pragma once

#include <string_view>

namespace Tiko {

/// The character's animation state machine as the character drives it: named states and boolean
/// parameters, both configured by the scene that owns the character.
class ICharacterAnimator {
  public:
    virtual ~ICharacterAnimator() = default;
    virtual void PlayState(std::string_view id) = 0;
    virtual void SetBool(std::string_view id, bool flag) = 0;
};

}  // namespace Tiko
