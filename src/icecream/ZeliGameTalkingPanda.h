#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "food/IGameElement.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class Image;
class Text;
class UIRect;
struct Sprite;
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
    /// The panda beside the bubble; its poses are pictures named after its resting one,
    /// "<resting>_<pose>". May be left out.
    Platform::Image* imgPanda = nullptr;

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

    /// Says text at once, in a pose: a line already up makes way for it (that line's onDone never
    /// runs). The pose lasts until the bubble has gone.
    void ShowNow(const std::string& text, const std::string& pose, std::function<void()> onDone = nullptr);
    /// The panda's picture for a pose ("taste", "cheer"); empty, or a pose without a picture, is the
    /// resting one.
    void SetPose(const std::string& pose);

    bool IsShowing() const;
    const std::string& Pose() const { return _pose; }

  private:
    Platform::UIRect* _rt = nullptr;
    std::optional<Velto::Tween::InterpolationFloat> _tw;
    Platform::Vec2 _initPos;
    std::shared_ptr<const Platform::Sprite> _resting;
    std::string _pose;
};

}  // namespace Tiko::IceCream
