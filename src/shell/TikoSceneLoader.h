#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/Event.h"
#include "core/VTaskQueue.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class CanvasGroup;
}

namespace Tiko {

/// The cover that hides every scene change: it fades in, lets the queue run the batch (which loads
/// the next scene) and fades out once the whole batch is done. It lives under the engine, so it
/// outlasts the scene it replaces.
///
/// The cover is meant to be a full-screen canvas above everything else whose graphic takes the hits,
/// so no tap reaches either scene while it is up.
class TikoSceneLoader : public Velto::Tasks::VTaskQueue {
  public:
    static constexpr float FadeDuration = 0.5f;

    /// Fades the whole cover.
    Platform::CanvasGroup* canvasGroup = nullptr;

    /// Shows the cover and queues the batch once it is fully in. A batch given during the fade-in
    /// replaces the waiting one.
    void Load(std::vector<Task> tasks) override;
    void InitSystem() override;
    void UpdateSystem(float dt) override;

    /// Fades the cover from `from` to `to` and then calls `callback`; replaces a running fade.
    void InitLerp(float from, float to, std::function<void()> callback);
    /// Fades out, then hides the cover.
    void Hide();

  private:
    void SetAlpha(float v);

    std::optional<Velto::Tween::InterpolationFloat> _lerp;
    std::function<void()> _lerpDone;
    std::vector<Task> _debts;
    Velto::ScopedSubscription _progress;
};

}  // namespace Tiko
