#include "shell/TikoSceneLoader.h"

#include "core/CapacityData.h"
#include "core/Configured.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"

namespace Tiko {

using Velto::Tween::Easing;
using Velto::Tween::Timing;

void TikoSceneLoader::InitSystem() {
    VTaskQueue::InitSystem();
    GetNode().SetActive(false);
    _progress = Progress.Subscribe([this](std::optional<Velto::CapacityData> p) {
        if (p && p->IsFull()) Hide();
    });
}

void TikoSceneLoader::Load(std::vector<Task> tasks) {
    GetNode().SetActive(true);
    _debts = std::move(tasks);
    InitLerp(0, 1, [this] {
        std::vector<Task> batch = std::move(_debts);
        _debts.clear();
        AddTasks(std::move(batch));
        // An empty batch queues nothing, so no progress would ever come to take the cover away
        // and the player would be left in front of a screen that swallows every tap.
        if (!IsBusy()) Hide();
    });
}

void TikoSceneLoader::Hide() {
    // A batch still waiting for its fade-in was refused by the running one; it will not run now.
    _debts.clear();
    InitLerp(1, 0, [this] { GetNode().SetActive(false); });
}

void TikoSceneLoader::InitLerp(float from, float to, std::function<void()> callback) {
    _lerp.emplace(Timing(FadeDuration, to > 0 ? Easing::OutExpo : Easing::InExpo), from, to, true);
    _lerpDone = std::move(callback);
    // The node may have just been shown with the alpha the last fade left; without this the frame
    // drawn before the first fade step would flash that alpha.
    SetAlpha(from);
}

void TikoSceneLoader::UpdateSystem(float dt) {
    // Tasks first: a batch that finishes now starts its fade-out in this very frame.
    VTaskQueue::UpdateSystem(dt);
    if (!_lerp) return;
    const bool going = _lerp->Run(dt);
    SetAlpha(_lerp->Lerp());
    if (going || _lerp->IsPlaying()) return;
    // The callback may start the next fade, so this one is cleared before it runs.
    auto done = std::move(_lerpDone);
    _lerpDone = nullptr;
    _lerp.reset();
    if (done) done();
}

void TikoSceneLoader::SetAlpha(float v) {
    VELTO_REQUIRE(canvasGroup);
    // The last tenth of a fade is hardly visible but would let the scene change behind the cover
    // shine through: the cover is solid for it.
    canvasGroup->alpha = v > 0.9f ? 1.0f : v;
}

}  // namespace Tiko
