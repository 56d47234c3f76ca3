#pragma once

namespace Tiko {

class TikoCharacter;

/// A component that makes up a character (eyes, arms ...) and wires itself to it once.
class ICharacterPart {
  public:
    virtual ~ICharacterPart() = default;
    virtual void InitCharacterPart(TikoCharacter& c) = 0;
};

}  // namespace Tiko
