#include "icecream/ZeliGameScrollToppings.h"

#include <utility>

#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "core/NodeExt.h"
#include "core/SpriteExt.h"
#include "food/TikoFoodGameController.h"
#include "icecream/Constants.h"
#include "icecream/ZeliGameScrollTopping.h"
#include "icecream/ZeliGameScrollToppingBtn.h"
#include "icecream/ZeliGameScrollToppingGroup.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/TweenMath.h"

namespace Tiko::IceCream {

void ZeliGameScrollToppings::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    _camera = gc.renderCamera;
    Velto::VEngine* engine = gc.Engine();
    _sfx = engine ? Velto::VCoreExt::GetSfxManager(*engine) : nullptr;
    for (ZeliGameScrollTopping* scroll : scrolls) {
        if (!scroll) continue;
        scroll->InitScrollSnap(engine, _camera);
        _onSnaps.push_back(scroll->OnSnap += [this](int) {
            if (_sfx && !sfxChangeScrollIdx.empty()) _sfx->PlaySound(sfxChangeScrollIdx);
        });
    }
    for (ZeliGameScrollToppingBtn* btn : selectBtns) {
        if (!btn) continue;
        btn->InitBtn(*this);
        btn->SetIsSelected(btn->id == defaultSelectedId);
        if (btn->IsSelected()) ShowScroll(btn->id);
    }
}

void ZeliGameScrollToppings::UpdateGameElement(float dt) {
    _twShow.Step([dt](Velto::Tween::InterpolationFloat& tw) {
        tw.Run(dt);
        return !tw.IsPlaying();
    });
    for (std::size_t i = 0; i < scrolls.size(); ++i)
        if (scrolls[i]) scrolls[i]->UpdateScrollSnap(dt);
}

Platform::Vec2 ZeliGameScrollToppings::SlidePos(bool shown) const {
    const Platform::Vec2 p =
        _camera ? _camera->ViewportToWorldPoint({0, 0.5f, 0}).XY() : Platform::Vec2{0, 0};
    const float w = boundRenderer ? Velto::SpriteExt::Width(*boundRenderer) : 0;
    return shown ? p + Platform::Vec2{w / 2, 0} : p - Platform::Vec2{w / 2, 0};
}

void ZeliGameScrollToppings::Show(bool flag, std::function<void()> onDone) {
    if (flag) GetNode().SetActive(true);
    const Platform::Vec2 from = SlidePos(!flag);
    const Platform::Vec2 to = SlidePos(flag);
    Velto::TransformExt::SetPos(GetNode(), from);
    auto& tw = _twShow.Emplace(0.0f, 1.0f, kSlideDuration);
    tw.OnLerp += [this, from, to](float t) {
        const Platform::Vec2 p = Velto::Tween::detail::LerpUnit(from, to, Velto::Tween::detail::Clamp01(t));
        Velto::TransformExt::SetPos(GetNode(), p);
    };
    tw.OnDone += [this, flag, done = std::move(onDone)] {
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
    };
}

void ZeliGameScrollToppings::OnTapBtnSelect(ZeliGameScrollToppingBtn& selected) {
    if (_sfx) _sfx->PlaySound(Constants::SfxTap);
    for (ZeliGameScrollToppingBtn* btn : selectBtns) {
        if (!btn) continue;
        btn->SetIsSelected(btn == &selected);
        if (btn->IsSelected()) ShowScroll(btn->id);
    }
}

void ZeliGameScrollToppings::ShowScroll(const std::string& id) {
    for (ZeliGameScrollTopping* scroll : scrolls) {
        if (!scroll) continue;
        const bool shown = scroll->id == id;
        scroll->Show(shown);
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
