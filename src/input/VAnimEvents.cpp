/*
 * Adds a start and an end event to each clip of the node's animator, then turns the callbacks into
 * OnAnimStart and OnAnimComplete. Created does the adding, and OnClipEvent receives the events and
 * picks the handler by function name.
 */
#include "input/VAnimEvents.h"

#include "platform/scene/Node.h"

namespace Velto::Anim {

void VAnimEvents::Created() {
    _animator = GetComponent<Platform::ClipAnimator>();
    if (!_animator) return;
    // Copy the clip list first: adding events may touch the clips.
    std::vector<std::pair<std::string, float>> clips;
    for (const auto& c : _animator->clips) clips.emplace_back(c.name, c.length);
    for (const auto& [name, length] : clips) {
        Platform::AnimationClip clip;
        clip.name = name;
        clip.length = length;
        // These function names must match the ones OnClipEvent compares with, since other names
        // are ignored there.
        CreateAnimEvent(clip, 0, "HandleAnimationStart");
        CreateAnimEvent(clip, length, "HandleAnimationComplete");
    }
}

void VAnimEvents::CreateAnimEvent(const Platform::AnimationClip& clip, float time,
                                  const std::string& funcName) {
    // The clip's name travels as the string parameter, which is how listeners learn which clip
    // fired.
    if (_animator) _animator->AddEvent(clip.name, Platform::ClipEvent{time, funcName, clip.name});
}

void VAnimEvents::OnClipEvent(const std::string& functionName, const std::string& stringParameter) {
    if (functionName == "HandleAnimationStart")
        HandleAnimationStart(stringParameter);
    else if (functionName == "HandleAnimationComplete")
        HandleAnimationComplete(stringParameter);
}

}  // namespace Velto::Anim
