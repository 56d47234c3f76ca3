#pragma once

#include <optional>
#include <string>

#include "core/Event.h"
#include "input/AnimData.h"
#include "input/CAnimations.h"
#include "platform/scene/Component.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Tiko {

/// The content of the loading overlay: a little animated character and a caption.
class TikoLoadingObject : public Platform::Component {
  public:
    Platform::Image* imgActor = nullptr;
    Platform::Text* txtLoading = nullptr;
    Velto::Generic::AnimData animData;
    std::string animId = "floss";

    void Init();

  protected:
    void Update(float dt) override;

  private:
    std::optional<Velto::Generic::CAnimations> _animController;
    Velto::ScopedSubscription _frames;
};

}  // namespace Tiko
