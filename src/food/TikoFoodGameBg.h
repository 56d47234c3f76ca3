#pragma once

#include <string>

#include "food/IGameElement.h"
#include "platform/scene/Component.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::Food {

/// A background picked by the selected food variant.
class TikoFoodGameBg : public Platform::Component, public IGameElement {
  public:
    /// Resource folder of the backgrounds, one picture per food id.
    std::string resourcePrefix;
    Platform::SpriteRenderer* sr = nullptr;

    void PreInitGameElement(TikoFoodGameController& gc) override { (void)gc; }
    /// Shows the picture of the selected food; without a selection or a picture the sprite stays.
    void InitGameElement(TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override { (void)dt; }

    void Show(bool flag);
};

}  // namespace Tiko::Food
