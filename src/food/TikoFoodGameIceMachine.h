#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/VObservable.h"
#include "food/TikoFoodGameElementBase.h"
#include "tween/InterpolationFloat.h"
#include "tween/MotionSlot.h"
#include "tween/VTweenFactory.h"

namespace Platform {
class Node;
class Sprite;
class SpriteRenderer;
}  // namespace Platform

namespace Tiko::Food {

/// The freezer: it slides in, its switch starts it, the drum turns while the body hums and shakes and
/// the frost fades in, and then it reports done. It freezes once per scene.
class TikoFoodGameIceMachine : public TikoFoodGameElementBase {
  public:
    Velto::VObservable<bool> IsOn{false};
    /// Set once, when the freezing started by the switch has finished.
    Velto::VObservable<bool> IsDone{false};

    /// Slides in and shakes while freezing.
    Platform::Node* body = nullptr;
    /// The turning drum; the page puts the mix under it.
    Platform::Node* parentContent = nullptr;
    /// Lamps shown when on and when off.
    Platform::SpriteRenderer* srOn = nullptr;
    Platform::SpriteRenderer* srOff = nullptr;
    /// Mirrored horizontally while on, and showing the pressed picture when there is one.
    Platform::SpriteRenderer* srSwitch = nullptr;
    std::shared_ptr<const Platform::Sprite> sprSwitchOn;
    std::shared_ptr<const Platform::Sprite> sprSwitchOff;
    /// The frost that fades in while freezing.
    Platform::SpriteRenderer* srIce = nullptr;
    bool canToggleOff = false;
    std::string sfxSwitchOn;
    std::string sfxSwitchOff;
    std::string sfxFreezing;
    std::string sfxDone;
    std::string particleStartFreeze;
    std::string particleDone;
    /// Drum turns after the first one.
    int freezeRotateCount = 3;
    /// Seconds of one drum turn.
    float freezeRotateDuration = 1;

    /// Base first; then shows the machine as off: lamp off, switch unmirrored, no frost.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// Base first, then the drum turn, the frost fade and the shaking of the body.
    void UpdateGameElement(float dt) override;

    /// Slides the body to world x 0 (linear, after delay), then pulses the machine and raises onDone.
    void Show(float duration, float delay, std::function<void()> onDone = {});
    /// Lamps, switch picture, sound and IsOn; nothing when the switch is already there.
    void Switch(bool flag);
    /// What a tap on the switch does: on (and freezing), or off again when canToggleOff allows.
    void ToggleSwitch();
    /// One drum turn; the turns go on by themselves until freezeRotateCount more have run, then
    /// the drum and body come to rest and onDone is raised.
    void Freeze(std::function<void()> onDone = {});

    bool IsFreezing() const { return static_cast<bool>(_twFreeze); }
    /// Drum turns completed in this scene.
    int FreezeCounter() const { return _freezeCounter; }

  private:
    struct Turn {
        explicit Turn(float duration) : tw(Velto::Tween::Timing(duration), 0.0f, 1.0f, false) {}
        Velto::Tween::InterpolationFloat tw;
        std::function<void()> onDone;
    };
    struct Fade {
        explicit Fade(float duration) : tw(Velto::Tween::Timing(duration), 0.0f, 1.0f, false) {}
        Velto::Tween::InterpolationFloat tw;
    };
    struct Vibration {
        explicit Vibration(Velto::Tween::VTweenFactory::FloatSequence s) : seq(std::move(s)) {}
        Velto::Tween::VTweenFactory::FloatSequence seq;
    };

    void OnTurn(float t);
    void OnTurnEnd(std::function<void()> onDone);
    void Vibrate();
    void SetIceAlpha(float alpha);

    Velto::Tween::MotionSlot<Turn> _twFreeze;
    Velto::Tween::MotionSlot<Fade> _twFade;
    Velto::Tween::MotionSlot<Vibration> _twPulse;
    int _freezeCounter = 0;
    /// The switch has started the freezing once; it never starts another.
    bool _switchedOn = false;
    bool _frostStarted = false;
    /// Start effects played and not stopped yet, so every one of them ends with the freezing.
    int _startParticles = 0;
};

}  // namespace Tiko::Food
