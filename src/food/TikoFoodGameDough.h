#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/RangeData.h"
#include "core/VObservable.h"
#include "food/IRollable.h"
#include "food/TikoFoodGameElementBase.h"
#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "tween/MotionSlot.h"
#include "tween/VSmoothPingPong.h"

namespace Platform {
class SpriteRenderer;
}

namespace Tiko::Food {

/// A dough under the rolling pin: it breathes (scales up and down) while rolled, and after each full
/// breath shows its next, flatter picture. Its node carries its sprite renderer.
class TikoFoodGameDough : public TikoFoodGameElementBase, public IRollable {
  public:
    /// The last picture has been passed.
    Velto::VObservable<bool> IsDone{false};

    /// From thick to flat.
    std::vector<std::shared_ptr<const Platform::Sprite>> sprites;
    /// Swings of one breath.
    int pulseCount = 2;
    /// Seconds of one swing, drawn per breath.
    Velto::RangeData pulseDuration{0.3f};
    /// How far a breath scales, drawn per breath.
    Velto::RangeData pulseDeltaScale{0.05f};
    std::string particleNextSprite;
    std::string sfxNextSprite;
    std::string sfxRollDone;
    std::shared_ptr<const Platform::Sprite> sprBaked;

    /// Base first; keeps its scale and shows the first picture.
    void InitGameElement(TikoFoodGameController& gc) override;

    void OnRollStart() override;
    /// Breathes on by the frame's time: the dough breathes only while rolled.
    void OnRolling() override;
    /// Back to its own size at once; the breath goes on at the next rolling.
    void OnRollStop() override;

    void TryInitAnimPulse();
    void SetNextSprite();
    /// Jumps to the last picture, silently.
    TikoFoodGameDough& ForceDone();
    void SetBaked();

    int CurSprite() const { return _curSprite; }
    bool IsBreathing() const { return static_cast<bool>(_pingPong); }

  private:
    void ShowSprite(const std::shared_ptr<const Platform::Sprite>& sprite);

    Platform::SpriteRenderer* _renderer = nullptr;
    int _curSprite = 0;
    Velto::Tween::MotionSlot<Velto::Tween::VSmoothPingPong> _pingPong;
    Platform::Vec2 _initScale{1, 1};
    long _lastRollFrame = -1;
};

}  // namespace Tiko::Food
