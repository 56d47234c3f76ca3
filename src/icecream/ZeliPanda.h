#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Platform {
class Image;
class Node;
class SpriteRenderer;
}  // namespace Platform

namespace Tiko::IceCream {

/// What the panda does with its paws and face. Every pose is a picture of the same red panda on one
/// canvas, so the blink and the talking mouth fit them all.
enum class ZeliPandaPose { Wave, Point, Cheer, Taste, Surprise };

/// The parlour's red panda, in the menu and in the kitchen alike: it takes a pose by name, blinks
/// now and then, moves its mouth while it talks and, if asked, shifts a little from side to side while
/// it waits. It shows its pose on a UI image or on a sprite renderer, whichever it is given.
class ZeliPanda : public Platform::Component {
  public:
    static constexpr std::array<ZeliPandaPose, 5> kPoses{ZeliPandaPose::Wave, ZeliPandaPose::Point,
                                                         ZeliPandaPose::Cheer, ZeliPandaPose::Taste,
                                                         ZeliPandaPose::Surprise};
    /// How long the eyes stay shut in a blink, and how long the mouth stays open or shut in a word.
    static constexpr float kBlinkDuration = 0.14f;
    static constexpr float kSyllable = 0.13f;

    /// "wave", "point", "cheer", "taste", "surprise".
    static std::string_view PoseName(ZeliPandaPose pose);
    static std::optional<ZeliPandaPose> PoseFromName(std::string_view name);
    /// The picture of a pose: "panda/" + its name.
    static std::string SpriteOf(ZeliPandaPose pose);

    // --- configured: one of the two pictures, and the overlays laid on it
    Platform::Image* image = nullptr;
    Platform::SpriteRenderer* sr = nullptr;
    /// Shown for a blink; the closed eyes on the panda's own canvas.
    Platform::Node* eyelids = nullptr;
    /// Shown and hidden in turn while it talks.
    Platform::Node* mouth = nullptr;
    /// The pose it goes back to.
    ZeliPandaPose restPose = ZeliPandaPose::Wave;
    /// How far it shifts to each side while it waits, in its parent's units; 0 keeps it still.
    float shift = 0;

    void SetPose(ZeliPandaPose pose);
    /// False, and nothing changes, for a name that is not a pose.
    bool SetPose(std::string_view name);
    /// Takes a pose for a while, then goes back to its rest pose.
    void Strike(ZeliPandaPose pose, float seconds);
    /// Moves its mouth for this long (in poses that show a smile).
    void Talk(float seconds);
    ZeliPandaPose Pose() const { return _pose; }
    bool IsBlinking() const { return _blink > 0; }
    bool IsTalking() const { return _talk > 0; }

  protected:
    void Created() override;
    void Started() override;
    void Update(float dt) override;

  private:
    void Show(ZeliPandaPose pose);
    bool HasSmile() const { return _pose == ZeliPandaPose::Wave || _pose == ZeliPandaPose::Point; }

    ZeliPandaPose _pose = ZeliPandaPose::Wave;
    float _poseLeft = 0;  // > 0 while a struck pose lasts
    float _blink = 0;     // > 0 while the eyes are shut
    float _nextBlink = 2.2f;
    int _blinkIdx = 0;
    float _talk = 0;
    float _clock = 0;
    Platform::Vec3 _restPos;
    bool _hasRestPos = false;
};

}  // namespace Tiko::IceCream
