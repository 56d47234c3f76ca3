/*
 * Offers containers one after another and counts them as they finish. PreInitGameElement collects
 * them and listens to each; Next flies one to readyPos and unlocks it there. When a container
 * reports IsDone, OnContainerDone counts it, tells the progress and calls Next itself, until the
 * count reaches the total. _counted and _offered share their index with _pourables.
 */
#include "food/TikoFoodGamePourableScheduler.h"

#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodGamePourableBase.h"
#include "platform/scene/Node.h"

namespace Tiko::Food {

void TikoFoodGamePourableScheduler::PreInitGameElement(TikoFoodGameController&) {
    _pourables.clear();
    _subscriptions.clear();
    if (pourableGroup) _pourables = pourableGroup->GetComponentsInChildren<TikoFoodGamePourableBase>(true);
    _counted.assign(_pourables.size(), false);
    _offered.assign(_pourables.size(), false);
    for (std::size_t i = 0; i < _pourables.size(); ++i) {
        TikoFoodGamePourableBase& p = *_pourables[i];
        Platform::Node& node = p.GetNode();
        if (startPos) {
            const Platform::Vec3 at = startPos->Position();
            node.SetPosition({at.x, at.y, node.Position().z});
        }
        node.SetActive(false);
        _subscriptions.emplace_back(p.IsDone.Subscribe([this, i](bool done) {
            if (done) OnContainerDone(i);
        }));
        _subscriptions.emplace_back(p.OnPourStart += [this, &p] { OnPourStart(p); });
    }
}

void TikoFoodGamePourableScheduler::InitGameElement(TikoFoodGameController& gc) {
    if (Velto::VEngine* engine = gc.Engine()) _sfx = Velto::VCoreExt::GetSfxManager(*engine);
}

void TikoFoodGamePourableScheduler::UpdateGameElement(float) {}

void TikoFoodGamePourableScheduler::Next() {
    if (IsDone.Value()) return;
    if (_pourables.empty()) {
        IsDone.Next(true);
        return;
    }
    if (_current) return;
    for (std::size_t i = 0; i < _pourables.size(); ++i) {
        TikoFoodGamePourableBase& p = *_pourables[i];
        // A container that was finished before its turn came is passed over here.
        if (_counted[i] || _offered[i] || p.IsDone.Value()) continue;
        _offered[i] = true;
        _current = &p;
        if (_sfx) _sfx->PlaySound(sfxNext);
        p.GetNode().SetActive(true);
        // Caught only once it has arrived, so the finger never fights the flight in.
        p.SetDisabled(true);
        const Platform::Vec2 to = readyPos ? readyPos->Position().XY() : p.GetNode().Position().XY();
        p.Move(to, [this, &p] {
            // Pour or ForceDone may have been called during the flight in; unlocking then would
            // undo the lock they set.
            if (!p.IsPoured()) p.SetDisabled(false);
            OnReady(p);
        });
        return;
    }
}

void TikoFoodGamePourableScheduler::OnContainerDone(std::size_t index) {
    // A container counts once, however often its flag is told again.
    if (IsDone.Value() || _counted[index]) return;
    _counted[index] = true;
    // A container can finish out of turn. The one on offer then stays current, and the call to
    // Next below returns without bringing in another.
    if (_current == _pourables[index]) _current = nullptr;
    ++_counterDone;
    const int total = static_cast<int>(_pourables.size());
    // Told before IsDone: with four containers listeners get 0.25, 0.5, 0.75 and 1, the last just
    // before the scheduler turns done.
    Progress(static_cast<float>(_counterDone) / static_cast<float>(total));
    if (_counterDone == total)
        IsDone.Next(true);
    else
        Next();
}

}  // namespace Tiko::Food
