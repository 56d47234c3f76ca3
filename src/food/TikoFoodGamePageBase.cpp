/*
 * A page's node is inactive from initialisation until OnShow, and again after OnHide.
 * InitGameElement stores the controller that Skip and the finger hint rely on, so both do nothing
 * before it has run. MoveFinger records the path in members, and StartFingerMove plays it from
 * there, again at each repeat.
 */
#include "food/TikoFoodGamePageBase.h"

#include "audio/VCoreExtAudio.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "platform/scene/Node.h"
#include "ui/TikoHudTutorFinger.h"

namespace Tiko::Food {

void TikoFoodGamePageBase::Skip() {
    if (_gameController) _gameController->NextPage();
}

void TikoFoodGamePageBase::OnShow() {
    GetNode().SetActive(true);
}

void TikoFoodGamePageBase::OnHide() {
    GetNode().SetActive(false);
}

void TikoFoodGamePageBase::PreInitGameElement(TikoFoodGameController& gc) {
    (void)gc;
}

void TikoFoodGamePageBase::InitGameElement(TikoFoodGameController& gc) {
    _gameController = &gc;
    if (Velto::VEngine* engine = gc.Engine()) _sfx = Velto::VCoreExt::GetSfxManager(*engine);
    GetNode().SetActive(false);
}

void TikoFoodGamePageBase::UpdateGameElement(float dt) {
    (void)dt;
}

void TikoFoodGamePageBase::MoveFinger(Platform::Vec2 from, Platform::Vec2 to, Platform::Vec2 control,
                                      bool isRepeat) {
    _fingerFrom = from;
    _fingerTo = to;
    _fingerControl = control;
    _fingerRepeat = isRepeat;
    StartFingerMove();
}

void TikoFoodGamePageBase::StartFingerMove() {
    // Checked again at every repeat, because the hint's own end callback also comes through here.
    if (!_gameController || !_gameController->tutorFinger) return;
    TikoHudTutorFinger::MoveData data;
    data.Delay = 1;
    data.ControlPoint = _fingerControl;
    // Only this page is captured, so the callback fits the function's own storage.
    data.OnDone = [this] {
        // Read when the glide ends, not when it starts, so the latest MoveFinger call decides
        // whether the hint loops.
        if (_fingerRepeat) StartFingerMove();
    };
    _gameController->tutorFinger->Move(_fingerFrom, _fingerTo, std::move(data));
}

}  // namespace Tiko::Food
