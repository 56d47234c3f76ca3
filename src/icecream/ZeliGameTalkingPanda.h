#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "food/IGameElement.h"
#include "icecream/ZeliPandaLines.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class Image;
class Text;
class UIRect;
struct Sprite;
}  // namespace Platform

namespace Velto {
class VEngine;
class VLocaleSystem;
namespace Audio {
class VSfxManager;
}
}  // namespace Velto

namespace Tiko::IceCream {

class ZeliPanda;

/// The panda's speech bubble: slides in with a line, stays a moment and slides back out. A line the
/// panda says (`Say`) comes with a picture of what to do beside the words, the panda's babble voice
/// and a pose, so it works for a child who cannot read yet. Its node is active exactly while the
/// bubble is up or moving. The game's controller drives it; the menu drives it through `Init`.
class ZeliGameTalkingPanda : public Platform::Component, public Tiko::Food::IGameElement {
  public:
    /// How long the bubble stays in before it slides out.
    static constexpr float kStayDuration = 2.0f;

    // --- configured
    Platform::Text* txtDialog = nullptr;
    /// The balloon, and the picture in it beside the words.
    Platform::Node* bubble = nullptr;
    Platform::Image* imgPicture = nullptr;
    /// Who speaks: it takes the line's pose and moves its mouth with the voice.
    ZeliPanda* panda = nullptr;
    /// Everything the panda can say.
    std::vector<ZeliPandaLine> lines;
    /// Slide time in each direction.
    float durationShow = 0.5f;

    void PreInitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    /// Init with the controller's engine.
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override;
    /// Finds the texts and the voice in the engine; the position the node was placed at is the hidden
    /// one, and the bubble starts hidden.
    void Init(Velto::VEngine* engine);

    /// Says the line with this key: its text in the chosen language, its picture, its voice and its
    /// pose. False, and nothing happens, for a key it has no line for or while the bubble is up.
    bool Say(std::string_view key, std::function<void()> onDone = nullptr);
    /// The same line's pose and voice with the balloon left out, for moments when a panel over the
    /// screen would hide it: the panda pops up and cheers.
    bool Cheer(std::string_view key);
    /// Says the line at once: a line already up makes way for it (that line's onDone never runs).
    /// `pose` names the pose to take instead of the line's own ("taste", "cheer"); empty: the line's.
    bool SayNow(std::string_view key, std::string_view pose = {}, std::function<void()> onDone = nullptr);
    const ZeliPandaLine* Line(std::string_view key) const;
    /// Says the line that explains this hint step, if there is one (the child is idle at it).
    bool SayForStep(std::string_view step);

    /// Slides in with text, stays, slides out, then runs onDone. Dropped (onDone never runs) while the
    /// bubble is up.
    void Show(const std::string& text, std::function<void()> onDone = nullptr);
    /// Waits kStayDuration, slides out, runs onDone and hides the node.
    void Hide(std::function<void()> onDone = nullptr);
    /// Moves the bubble's y from fromY to toY over durationShow after delay, then runs onDone.
    void Move(float fromY, float toY, float delay, std::function<void()> onDone);

    bool IsShowing() const;
    /// The speaking panda's pose by name; empty without a panda.
    std::string_view Pose() const;

  private:
    struct Way {
        bool withBubble = true;
        bool now = false;
        std::string_view pose;
    };
    bool Speak(std::string_view key, Way way, std::function<void()> onDone);

    Platform::UIRect* _rt = nullptr;
    Velto::VLocaleSystem* _locale = nullptr;
    Velto::Audio::VSfxManager* _sfx = nullptr;
    std::optional<Velto::Tween::InterpolationFloat> _tw;
    Platform::Vec2 _initPos;
};

}  // namespace Tiko::IceCream
