/*
 * Turns finger drags into a vertical roll. InitGameElement wires the drag handler: start and end
 * reach the rollable first and then the pin's own listeners, and each drag move goes through
 * SetDragPos. There the rollable is told and the picture timer advanced at most once per frame, so
 * both follow the time spent dragging and not the number of events. The timer changes the picture
 * and restarts itself.
 */
#include "food/TikoFoodGameRollingPin.h"

#include <algorithm>

#include "audio/VSfxManager.h"
#include "core/Assert.h"
#include "food/IRollable.h"
#include "food/TikoFoodGameController.h"
#include "input/VDraggable.h"
#include "platform/App.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGameRollingPin::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    if (rollableObj) _rollable = rollableObj->GetComponent<IRollable>();
    _renderer = GetComponent<Platform::SpriteRenderer>();
    _dragHandler = GetComponent<Velto::TwoDee::VDraggable>();
    Velto::Assert::Present(_dragHandler, &GetNode(), "a rolling pin needs a VDraggable");
    // durationChangeSprite is read here, so it has to be set before initialisation.
    _timer.emplace(durationChangeSprite);
    _onTimer = _timer->OnDone += [this] {
        SetNextSprite();
        _timer->Reset();
    };
    if (!_dragHandler) return;
    _dragHandler->InitDraggable(gc.renderCamera);
    _onDragStart = _dragHandler->OnDragStart += [this](const Platform::PointerEvent&) {
        if (_rollable) _rollable->OnRollStart();
        OnStart();
    };
    _onDragEnd = _dragHandler->OnDragEnd += [this](const Platform::PointerEvent&) {
        if (_rollable) _rollable->OnRollStop();
        OnStop();
    };
    _onDragging = _dragHandler->OnDragging += [this](Platform::Vec2 pos) {
        if (_sfx) _sfx->PlaySoundIfNotPlaying(sfxRolling);
        SetDragPos(pos);
    };
}

void TikoFoodGameRollingPin::SetDragPos(Platform::Vec2 pos) {
    if (IsDone.Value()) return;
    // One frame's time per frame: extra moves within a frame only move the pin.
    Platform::App* app = Platform::App::Current();
    // Without a running App each call counts as a new frame: the rollable is still told, but the
    // picture timer rests because there is no frame time to give it.
    const long frame = app ? app->FrameCount() : _lastRollFrame + 1;
    const bool isNewFrame = frame != _lastRollFrame;
    _lastRollFrame = frame;
    if (_rollable && isNewFrame) _rollable->OnRolling();
    float y = pos.y;
    if (bottomLimit && topLimit) {
        // Sorted first because std::clamp needs its lower bound not above the upper one, so the
        // limits may be placed either way round. With limits at 3 and -2, a finger at 5 puts the
        // pin at 3.
        const float lo = std::min(bottomLimit->Position().y, topLimit->Position().y);
        const float hi = std::max(bottomLimit->Position().y, topLimit->Position().y);
        y = std::clamp(y, lo, hi);
    } else if (bottomLimit) {
        y = std::max(y, bottomLimit->Position().y);
    } else if (topLimit) {
        y = std::min(y, topLimit->Position().y);
    }
    const Platform::Vec3 cur = GetNode().Position();
    GetNode().SetPosition({cur.x, y, cur.z});
    if (_timer && isNewFrame && app) _timer->UpdateTimer(app->DeltaTime());
}

void TikoFoodGameRollingPin::SetNextSprite() {
    if (rollSprites.empty()) return;
    // The index starts at 0, so the first change shows sprite 1; with three sprites it goes on to
    // 2 and then back to 0.
    _curSprite = (_curSprite + 1) % static_cast<int>(rollSprites.size());
    // An empty entry still takes its turn, during which the previous picture stays.
    if (_renderer && rollSprites[static_cast<std::size_t>(_curSprite)])
        _renderer->sprite = rollSprites[static_cast<std::size_t>(_curSprite)];
}

}  // namespace Tiko::Food
