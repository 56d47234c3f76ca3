/*
 * Switches a kind button between its chosen and unchosen look, and hands clicks to the panel,
 * which sets the selection of its buttons.
 */
#include "icecream/ZeliGameScrollToppingBtn.h"

#include "core/Configured.h"
#include "icecream/ZeliGameScrollToppings.h"
#include "platform/render/SpriteRenderer.h"

namespace Tiko::IceCream {

void ZeliGameScrollToppingBtn::SetIsSelected(bool flag) {
    _isSelected = flag;
    VELTO_REQUIRE(srBase);
    srBase->sprite = flag ? sprSelect : sprUnselect;
    srBase->color = flag ? Platform::Color::White() : colorUnselect;
}

void ZeliGameScrollToppingBtn::OnPointerClick(const Platform::PointerEvent& /*e*/) {
    // Until InitBtn has run, a click does nothing.
    if (_controller) _controller->OnTapBtnSelect(*this);
}

}  // namespace Tiko::IceCream
