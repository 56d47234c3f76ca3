#pragma once

#include <string_view>

namespace Velto::Audio {

/// A scene's own sound player as characters and other scene pieces see it.
class ISceneAudioController {
  public:
    virtual ~ISceneAudioController() = default;
    /// True when a clip of that name was found and started.
    virtual bool Play(std::string_view name) = 0;
};

}  // namespace Velto::Audio
