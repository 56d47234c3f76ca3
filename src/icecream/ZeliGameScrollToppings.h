#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "food/IGameElement.h"
#include "food/TikoFoodGameElementBase.h"
#include "icecream/ZeliEdgeSlide.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {
class Camera;
class SpriteRenderer;
}  // namespace Platform
namespace Velto::Audio {
class VSfxManager;
}

namespace Tiko::IceCream {

class ZeliGameScrollTopping;
class ZeliGameScrollToppingBtn;

/// The topping panel of the decorate page: one scroll per topping kind, switched by the kind buttons.
/// It slides in and out along the left edge of the view.
class ZeliGameScrollToppings : public Platform::Component, public Tiko::Food::IGameElement {
  public:
    // --- configured
    /// Its drawn width is the panel's width for sliding.
    Platform::SpriteRenderer* boundRenderer = nullptr;
    /// The kind shown first.
    std::string defaultSelectedId;
    std::vector<ZeliGameScrollToppingBtn*> selectBtns;
    std::vector<ZeliGameScrollTopping*> scrolls;
    /// Played when a scroll snaps to a page.
    std::string sfxChangeScrollIdx;

    /// Slides in from beyond the left edge of the view (activating first), or back out; onDone runs
    /// before the panel hides.
    void Show(bool flag, std::function<void()> onDone = {});
    void OnTapBtnSelect(ZeliGameScrollToppingBtn& selected);
    /// Shows the scroll of kind id and hides the others.
    void ShowScroll(const std::string& id);
    /// Pages the shown scroll.
    void Next();
    void Prev();

    void PreInitGameElement(Tiko::Food::TikoFoodGameController& gc) override { (void)gc; }
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    /// The slide, then every kind's scroll.
    void UpdateGameElement(float dt) override;

    ZeliGameScrollTopping* CurActiveScroll() const { return _curActiveScroll; }
    bool IsSliding() const { return _slide.IsSliding(); }

  private:
    Velto::Audio::VSfxManager* _sfx = nullptr;
    const Platform::Camera* _camera = nullptr;
    ZeliEdgeSlide _slide;
    ZeliGameScrollTopping* _curActiveScroll = nullptr;
    std::vector<Velto::ScopedSubscription> _onSnaps;
};

}  // namespace Tiko::IceCream
