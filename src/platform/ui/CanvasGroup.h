#pragma once

#include "platform/scene/Component.h"

namespace Platform {

/// Fades and blocks a whole UI subtree.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Platform
