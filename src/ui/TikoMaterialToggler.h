#pragma once

#include <optional>

#include "core/VObservable.h"
#include "platform/render/Sprite.h"

namespace Tiko {

/// Switches something between two looks (say, normal and locked). Subscribers of CurMaterial put
/// each published material on their renderers; nothing is published before the first switch.
class TikoMaterialToggler {
  public:
    TikoMaterialToggler(Platform::Material first, Platform::Material second)
        : _first(first), _second(second) {}

    Velto::VObservable<std::optional<Platform::Material>> CurMaterial;

    void SetFirst() { CurMaterial.Next(_first); }
    void SetSecond() { CurMaterial.Next(_second); }

  private:
    Platform::Material _first;
    Platform::Material _second;
};

}  // namespace Tiko
