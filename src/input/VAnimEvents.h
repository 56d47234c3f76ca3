#pragma once

#include <string>

#include "core/Event.h"
#include "platform/render/ClipAnimator.h"
#include "platform/scene/Component.h"

namespace Velto::Anim {

/// Turns the start and the end of every clip of the node's clip animator into two events carrying
/// the clip's name.
class VAnimEvents : public Platform::Component, public Platform::IClipEventReceiver {
  public:
    Event<const std::string&> OnAnimStart;
    Event<const std::string&> OnAnimComplete;

    void HandleAnimationStart(const std::string& name) { OnAnimStart(name); }
    void HandleAnimationComplete(const std::string& name) { OnAnimComplete(name); }
    void CreateAnimEvent(const Platform::AnimationClip& clip, float time, const std::string& funcName);

    void OnClipEvent(const std::string& functionName, const std::string& stringParameter) override;

  protected:
    void Created() override;

  private:
    Platform::ClipAnimator* _animator = nullptr;
};

}  // namespace Velto::Anim
