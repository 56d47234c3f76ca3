/*
 * Shows the panda's poses as pictures and moves the blink, the talking mouth and a slow sway on
 * top of them. SetPose, Strike and Talk swap the picture or set a countdown; Update runs the
 * countdowns and ends what has run out. Pose changes after Created go through Show, which also
 * hides an overlay that does not fit the new pose.
 */
#include "icecream/ZeliPanda.h"

#include <cmath>

#include "core/Configured.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace Tiko::IceCream {
namespace {

// Blinks come at uneven times, as a living face's do, yet the same in every run.
constexpr std::array<float, 6> kBlinkGaps{2.6f, 4.1f, 3.2f, 5.3f, 2.2f, 3.8f};
// One slow lean to each side and back, with a lighter breath in between.
constexpr float kShiftPeriod = 5.0f;
constexpr float kBreathPeriod = 2.5f;
constexpr float kTau = 6.2831853f;

}  // namespace

std::string_view ZeliPanda::PoseName(ZeliPandaPose pose) {
    switch (pose) {
        case ZeliPandaPose::Wave:
            return "wave";
        case ZeliPandaPose::Point:
            return "point";
        case ZeliPandaPose::Cheer:
            return "cheer";
        case ZeliPandaPose::Taste:
            return "taste";
        case ZeliPandaPose::Surprise:
            return "surprise";
    }
    return "wave";
}

std::optional<ZeliPandaPose> ZeliPanda::PoseFromName(std::string_view name) {
    for (ZeliPandaPose p : kPoses)
        if (PoseName(p) == name) return p;
    return std::nullopt;
}

std::string ZeliPanda::SpriteOf(ZeliPandaPose pose) {
    return "panda/" + std::string(PoseName(pose));
}

void ZeliPanda::Created() {
    _pose = restPose;
}

void ZeliPanda::Started() {
    Show(restPose);
    if (VELTO_CONFIGURED(eyelids)) eyelids->SetActive(false);
    if (VELTO_CONFIGURED(mouth)) mouth->SetActive(false);
}

void ZeliPanda::SetPose(ZeliPandaPose pose) {
    // Ends a running Strike, whose countdown would otherwise bring restPose back over this pose.
    _poseLeft = 0;
    Show(pose);
}

bool ZeliPanda::SetPose(std::string_view name) {
    const auto pose = PoseFromName(name);
    if (!pose) return false;
    SetPose(*pose);
    return true;
}

void ZeliPanda::Strike(ZeliPandaPose pose, float seconds) {
    Show(pose);
    // Zero or less starts no countdown, so the pose then stays until another call changes it.
    _poseLeft = seconds > 0 ? seconds : 0;
}

void ZeliPanda::Talk(float seconds) {
    _talk = seconds > 0 ? seconds : 0;
}

void ZeliPanda::Show(ZeliPandaPose pose) {
    _pose = pose;
    auto sprite = Platform::Resources::LoadSprite(SpriteOf(pose));
    if (!sprite) return;
    if (image) image->sprite = sprite;
    if (sr) sr->sprite = std::move(sprite);
    // Closed eyes need no blink, and only a smile opens into the talking mouth.
    if (eyelids && pose == ZeliPandaPose::Taste) eyelids->SetActive(false);
    if (mouth && !HasSmile()) mouth->SetActive(false);
}

void ZeliPanda::Update(float dt) {
    _clock += dt;
    if (_poseLeft > 0 && (_poseLeft -= dt) <= 0) Show(restPose);

    if (_blink > 0) {
        if ((_blink -= dt) <= 0 && eyelids) eyelids->SetActive(false);
    } else if ((_nextBlink -= dt) <= 0) {
        // Moves on even when Taste skips the blink. The wait stands still while the eyes are shut,
        // so a gap runs from the end of one blink to the start of the next.
        _nextBlink = kBlinkGaps[static_cast<std::size_t>(_blinkIdx++) % kBlinkGaps.size()];
        if (_pose != ZeliPandaPose::Taste) {
            _blink = kBlinkDuration;
            if (VELTO_CONFIGURED(eyelids)) eyelids->SetActive(true);
        }
    }

    if (_talk > 0) {
        _talk -= dt;
        // Worked from the time left: at 0.5 s the remainder over 0.26 is 0.24, so the mouth is
        // open; at 0.3 s it is 0.04, so it is shut. The last 0.13 s are therefore shut.
        const bool open = _talk > 0 && std::fmod(_talk, 2 * kSyllable) > kSyllable;
        if (VELTO_CONFIGURED(mouth)) mouth->SetActive(open && HasSmile());
    }

    if (shift == 0) return;
    // Taken once, on the first frame with a shift. The sway is added to this point, so it does not
    // drift, but it also overrides a later move of the node.
    if (!_hasRestPos) {
        _restPos = GetNode().LocalPosition();
        _hasRestPos = true;
    }
    Platform::Vec3 p = _restPos;
    p.x += shift * std::sin(kTau * _clock / kShiftPeriod);
    // The rise stays between 0 and 0.4 * shift: with a shift of 10 it is 4 up after 1.25 s and
    // back down at 2.5 s, two breaths to one sway.
    p.y += 0.4f * shift * (0.5f - 0.5f * std::cos(kTau * _clock / kBreathPeriod));
    GetNode().SetLocalPosition(p);
}

}  // namespace Tiko::IceCream
