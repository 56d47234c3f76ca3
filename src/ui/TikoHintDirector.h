#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {
class Camera;
class Node;
}  // namespace Platform

namespace Tiko {

class TikoHudTutorFinger;

/// What the hand does to show a step.
enum class HintGesture {
    Tap,        // comes down onto the target and taps it twice
    Drag,       // takes the target and carries it to `to`
    Circle,     // goes round and round over the target
    TapEither,  // taps the target, then `to`: one of the two will do
};

/// One step a child may be stuck at: while `waiting` holds, the step is the next thing to do, and
/// the hand shows it on `target` after a while without a touch.
struct HintStep {
    std::string name;
    /// The step is ready for the child and nothing else is happening (nothing sliding in).
    std::function<bool()> waiting;
    /// What to touch; nullptr while there is nothing to show.
    std::function<Platform::Node*()> target;
    HintGesture gesture = HintGesture::Tap;
    /// Where a drag ends, or the other choice.
    std::function<Platform::Node*()> to;
    /// World units added to the target's middle (a circle over the cream, not the bowl's foot).
    Platform::Vec2 offset{0, 0};
    float radius = 1.5f;
    /// Seconds without a touch before the first showing of this step (asked when the step begins);
    /// empty: the director's first pause. Later showings wait longer.
    std::function<float()> firstAfter;
};

/// Shows the tutor hand at whatever step the child is at, the same way on every page: after a few
/// seconds without a touch, then again after longer and longer pauses while the child stays idle.
/// A touch anywhere hides it at once and starts the wait again; the hand goes for good when its step
/// is over. The first step of the table that is waiting is the one shown, so the table's order says
/// what comes first when two are ready.
///
/// The hand never takes a touch: it is a picture only, so a hint never blocks a tap.
class TikoHintDirector : public Platform::Component {
  public:
    TikoHudTutorFinger* finger = nullptr;
    /// Maps the HUD's pixels to the world the hand moves in.
    Platform::Camera* renderCamera = nullptr;
    std::vector<HintStep> steps;
    /// Idle seconds between showings: the first pause, how much each later one adds, and the most.
    float pause = 5;
    float pauseGrowth = 2.5f;
    float maxPause = 15;

    /// Each time the hand shows a step, with the step's name and how often it has shown since the
    /// child last touched the screen (1 the first time): the child is idle at that step.
    Velto::Event<const std::string&, int> OnIdle;

    /// The step waiting for the child, or nullptr.
    const HintStep* CurrentStep() const;
    /// The hand is showing a step now.
    bool IsShowing() const { return _showing; }
    /// Seconds the current step has waited since it began or since the last touch.
    float IdleSeconds() const { return _idle; }

    /// Where the hand would point for a node: the middle of its UI rect or collider, in world units.
    Platform::Vec2 PointOf(const Platform::Node& node) const;

  protected:
    void Created() override;
    void Update(float dt) override;
    void Destroyed() override;

  private:
    void Begin(const HintStep& step);
    void Hide();
    float GestureSeconds(const HintStep& step) const;
    /// Seconds to wait before the next showing.
    float Wait() const;

    int _current = -1;
    bool _showing = false;
    bool _touched = false;
    float _idle = 0;
    float _shownFor = 0;
    int _shownCount = 0;
    float _firstAfter = 5;
    Velto::ScopedSubscription _onPointer;
};

}  // namespace Tiko
