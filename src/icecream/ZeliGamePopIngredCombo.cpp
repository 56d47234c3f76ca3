/*
 * Fills the picture slots from the controller's list of selected flavours, hides the slots left
 * over, centres a lone flavour, and calls onDone before returning, as nothing here is animated.
 */
#include "icecream/ZeliGamePopIngredCombo.h"

#include <utility>

#include "core/Configured.h"
#include "core/UiRectExt.h"
#include "icecream/ZeliGameController.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace Tiko::IceCream {

void ZeliGamePopIngredCombo::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    _gc = gc.As<ZeliGameController>(false);
}

Platform::Image* ZeliGamePopIngredCombo::FrameOf(std::size_t i) const {
    return i < imgFrames.size() ? imgFrames[i] : nullptr;
}

void ZeliGamePopIngredCombo::Show(std::function<void()> onDone) {
    GetNode().SetActive(true);
    // No controller counts as no flavours, which hides the slots; it also means _gc is set
    // wherever i < n holds below.
    const std::size_t n = _gc ? _gc->SelectedCreamIngreds.size() : 0;
    for (std::size_t i = 0; i < imgThumbnails.size(); ++i) {
        Platform::Image* img = imgThumbnails[i];
        if (!img) continue;
        img->GetNode().SetActive(i < n);
        if (Platform::Image* frame = FrameOf(i)) frame->GetNode().SetActive(i < n);
        // A flavour without a sprite leaves the slot's present picture in place.
        if (i < n && _gc->SelectedCreamIngreds[i].Sprite) img->sprite = _gc->SelectedCreamIngreds[i].Sprite;
    }
    if (n == 1 && !imgThumbnails.empty() && imgThumbnails[0]) {
        Platform::Image* frame = FrameOf(0);
        // The plate is moved when there is one, as it carries the picture along.
        Velto::ImageExtensions::SetPos(frame ? *frame : *imgThumbnails[0], 0, 0);
        if (VELTO_CONFIGURED(imgPlus)) imgPlus->GetNode().SetActive(false);
    }
    if (onDone) onDone();
}

}  // namespace Tiko::IceCream
