/*
 * Fills one row of the book from data handed in by its owner. InitItem comes first, because it
 * caches the rect that SetData positions and Height measures. SetData may be called again and
 * again on the same row, so it sets or hides every part each time.
 */
#include "icecream/ZeliRecipeBookItem.h"

#include <utility>

#include "core/Configured.h"
#include "core/UiRectExt.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "ui/TikoTextInfo.h"

namespace Tiko::IceCream {

namespace {

void SetShown(Platform::Component* c, bool flag) {
    if (c) c->GetNode().SetActive(flag);
}
}  // namespace

void ZeliRecipeBookItem::IconView::Set(std::shared_ptr<const Platform::Sprite> sprite,
                                       const std::string& title) {
    if (img) {
        // An image without a sprite would draw a blank square.
        img->SetEnabled(sprite != nullptr);
        // Moved only after the null test above, as a moved-from shared_ptr is empty. The size
        // limit follows because it works on the assigned sprite.
        img->sprite = std::move(sprite);
        if (img->sprite) Velto::ImageExtensions::SetMaxSize(*img, kIconMaxSize);
    }
    if (txt) txt->text = Tiko::TikoTextInfo::ToUpper(title);
}

void ZeliRecipeBookItem::IconView::Show(bool flag) {
    // Toggles the parent so that the frame disappears along with the picture.
    if (img && img->GetNode().Parent()) img->GetNode().Parent()->SetActive(flag);
    SetShown(txt, flag);
}

void ZeliRecipeBookItem::InitItem(ZeliRecipeBook& book) {
    _book = &book;
    _rt = GetNode().Rect();
}

void ZeliRecipeBookItem::SetData(const std::string& title,
                                 const std::vector<ZeliRecipeBook::IconModel>& iconModels, bool isNew,
                                 bool isComplete, float y) {
    if (VELTO_CONFIGURED(txtTitle)) txtTitle->text = Tiko::TikoTextInfo::ToUpper(title);
    SetShown(imgTick, isComplete);
    // Runs over the views, not the models, so views left over from a recipe with more ingredients
    // get hidden.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (i < iconModels.size()) {
            icons[i].Set(iconModels[i].Sprite, iconModels[i].Title);
            icons[i].Show(true);
        } else {
            icons[i].Show(false);
        }
    }
    SetShown(bgNew, isNew);
    if (_rt) Velto::UiRectExt::SetY(*_rt, y);
}

float ZeliRecipeBookItem::Height() const {
    // Gives 0 until InitItem has run.
    return _rt ? Velto::UiRectExt::Height(*_rt) : 0;
}

}  // namespace Tiko::IceCream
