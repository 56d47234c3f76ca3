#pragma once

#include <string>

#include "food/IGameElement.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Velto::Audio {
class VSfxManager;
}

namespace Tiko::Food {

class TikoFoodGameController;

/// The root component of one page of a food game. Every page starts hidden; the controller shows
/// them one at a time. Pages override the element operations and call the base.
class TikoFoodGamePageBase : public Platform::Component, public IGameElement {
  public:
    /// Passed to the controller's OnChangePage when this page is shown.
    std::string id;
    /// Initialised like any element but never put in the page list, so page changes never show it.
    bool isIgnored = false;

    TikoFoodGameController* GameController() const { return _gameController; }

    /// Asks the controller for the next page.
    virtual void Skip();
    virtual void OnShow();
    virtual void OnHide();
    void PreInitGameElement(TikoFoodGameController& gc) override;
    /// Keeps the controller and the sound player, and hides the page.
    void InitGameElement(TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override;

    /// Glides the shared hint finger from from to to through control, after a second; with isRepeat
    /// the hint starts over each time it ends, until the finger is reset.
    void MoveFinger(Platform::Vec2 from, Platform::Vec2 to, Platform::Vec2 control, bool isRepeat);

  protected:
    Velto::Audio::VSfxManager* _sfx = nullptr;

  private:
    void StartFingerMove();

    TikoFoodGameController* _gameController = nullptr;
    // The hint being shown; kept here so a repeating hint restarts without allocating.
    Platform::Vec2 _fingerFrom;
    Platform::Vec2 _fingerTo;
    Platform::Vec2 _fingerControl;
    bool _fingerRepeat = false;
};

}  // namespace Tiko::Food
