/*
 * Runs the topping panel: the kind buttons choose which scroll is visible, and an edge slide
 * brings the panel in and out. A tap comes back from the button through OnTapBtnSelect, which
 * updates the buttons and shows the matching scroll. That scroll is remembered, and paging goes to
 * it alone.
 */
#include "icecream/ZeliGameScrollToppings.h"

#include <utility>

#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "food/TikoFoodGameController.h"
#include "icecream/Constants.h"
#include "icecream/ZeliGameScrollTopping.h"
#include "icecream/ZeliGameScrollToppingBtn.h"
#include "icecream/ZeliGameScrollToppingGroup.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::IceCream {

void ZeliGameScrollToppings::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    _camera = gc.renderCamera;
    Velto::VEngine* engine = gc.Engine();
    _sfx = engine ? Velto::VCoreExt::GetSfxManager(*engine) : nullptr;
    for (ZeliGameScrollTopping* scroll : scrolls) {
        if (!scroll) continue;
        scroll->InitScrollSnap(engine, _camera);
        // The subscription is scoped, so it is kept in a member; letting it go would end the snap
        // sound.
        _onSnaps.push_back(scroll->OnSnap += [this](int) {
            if (_sfx && !sfxChangeScrollIdx.empty()) _sfx->PlaySound(sfxChangeScrollIdx);
        });
    }
    for (ZeliGameScrollToppingBtn* btn : selectBtns) {
        if (!btn) continue;
        btn->InitBtn(*this);
        btn->SetIsSelected(btn->id == defaultSelectedId);
        // If no button has the default id, no scroll is picked here, and Next and Prev do nothing
        // until one is shown.
        if (btn->IsSelected()) ShowScroll(btn->id);
    }
}

void ZeliGameScrollToppings::UpdateGameElement(float dt) {
    _slide.Step(dt);
    for (std::size_t i = 0; i < scrolls.size(); ++i)
        if (scrolls[i]) scrolls[i]->UpdateScrollSnap(dt);
}

void ZeliGameScrollToppings::Show(bool flag, std::function<void()> onDone) {
    _slide.Start(GetNode(), _camera, boundRenderer, flag, [this, flag, done = std::move(onDone)] {
        // The callback runs first, then held toppings are put back, and only then is the node
        // switched off.
        if (done) done();
        // A jar still held when the panel has gone would never hear its finger lift and stay on
        // the ice cream.
        if (!flag)
            for (ZeliGameScrollTopping* scroll : scrolls)
                if (scroll)
                    for (auto* group : scroll->Groups())
                        if (auto* toppings = dynamic_cast<ZeliGameScrollToppingGroup*>(group))
                            toppings->CancelPull();
        GetNode().SetActive(flag);
    });
}

void ZeliGameScrollToppings::OnTapBtnSelect(ZeliGameScrollToppingBtn& selected) {
    if (_sfx) _sfx->PlaySound(Constants::SfxTap);
    for (ZeliGameScrollToppingBtn* btn : selectBtns) {
        if (!btn) continue;
        // Compared by address rather than id, so just the tapped button lights up even if two
        // share a kind.
        btn->SetIsSelected(btn == &selected);
        if (btn->IsSelected()) ShowScroll(btn->id);
    }
}

void ZeliGameScrollToppings::ShowScroll(const std::string& id) {
    for (ZeliGameScrollTopping* scroll : scrolls) {
        if (!scroll) continue;
        const bool shown = scroll->id == id;
        scroll->Show(shown);
        // If several scrolls share the id, all of them are shown and the last one is paged.
        if (shown) _curActiveScroll = scroll;
    }
}

void ZeliGameScrollToppings::Next() {
    if (_curActiveScroll) _curActiveScroll->SetNext();
}

void ZeliGameScrollToppings::Prev() {
    if (_curActiveScroll) _curActiveScroll->SetPrev();
}

}  // namespace Tiko::IceCream
