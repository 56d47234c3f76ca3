#pragma once

#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::IceCream {

class ZeliGameScrollToppings;

/// A kind button of the topping panel: a click shows its kind's scroll. Needs a 2D box collider on its
/// node.
class ZeliGameScrollToppingBtn : public Platform::Component, public Platform::IPointerClickHandler {
  public:
    // --- configured
    /// The kind it shows.
    std::string id;
    Platform::SpriteRenderer* srBase = nullptr;
    std::shared_ptr<const Platform::Sprite> sprSelect;
    std::shared_ptr<const Platform::Sprite> sprUnselect;
    /// Tint of the button while another kind is shown, so the chosen one stands out even when both
    /// pictures are the same.
    Platform::Color colorUnselect = Platform::Color::White();

    void InitBtn(ZeliGameScrollToppings& controller) { _controller = &controller; }
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool flag);

    void OnPointerClick(const Platform::PointerEvent& e) override;

  private:
    ZeliGameScrollToppings* _controller = nullptr;
    bool _isSelected = false;
};

}  // namespace Tiko::IceCream
