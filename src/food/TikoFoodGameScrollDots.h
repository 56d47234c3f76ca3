#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace Platform {
struct Sprite;
class SpriteRenderer;
}  // namespace Platform

namespace Tiko::Food {

class TikoFoodGameScrollSnap;

/// A dot for each page of a food strip, the one in view lit: a child who cannot read sees that the
/// strip holds more pages and which one it shows. Pictures only; they take no touches.
class TikoFoodGameScrollDots : public Platform::Component {
  public:
    TikoFoodGameScrollSnap* snap = nullptr;
    /// One per page, in page order; those beyond the strip's pages stay hidden.
    std::vector<Platform::SpriteRenderer*> dots;
    std::shared_ptr<const Platform::Sprite> sprOn;
    std::shared_ptr<const Platform::Sprite> sprOff;

    /// The page a dot is lit for, or -1 before the strip has pages.
    int LitPage() const { return _lit; }

  protected:
    void Update(float dt) override;

  private:
    int _lit = -1;
};

}  // namespace Tiko::Food
