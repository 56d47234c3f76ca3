#pragma once

#include <functional>
#include <optional>
#include <string>

#include "food/IGameElement.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class Text;
class UIRect;
}  // namespace Platform

namespace Tiko::IceCream {

/// The panda's speech bubble in the game: slides in with a line, stays a moment and slides back out.
/// Its node is active exactly while the bubble is up or moving.
class ZeliGameTalkingPanda : public Platform::Component, public Tiko::Food::IGameElement {
  public:
    /// How long the bubble stays in before it slides out.
    static constexpr float kStayDuration = 2.0f;

    // --- configured
    Platform::Text* txtDialog = nullptr;
    /// Slide time in each direction.
    float durationShow = 0.5f;

    void PreInitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    /// The position the node was placed at is the hidden one; the bubble starts hidden.
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override;

    /// Slides in with text, stays, slides out, then runs onDone. Dropped (onDone never runs) while the
    /// bubble is up.
    void Show(const std::string& text, std::function<void()> onDone = nullptr);
    /// Waits kStayDuration, slides out, runs onDone and hides the node.
    void Hide(std::function<void()> onDone = nullptr);
    /// Moves the bubble's y from fromY to toY over durationShow after delay, then runs onDone.
    void Move(float fromY, float toY, float delay, std::function<void()> onDone);

    bool IsShowing() const;

  private:
    Platform::UIRect* _rt = nullptr;
    std::optional<Velto::Tween::InterpolationFloat> _tw;
    Platform::Vec2 _initPos;
};

}  // namespace Tiko::IceCream
