#pragma once

#include <string_view>

namespace Velto::Audio {

/// An app-wide player addressed by sound name. Kept for players that outlive scenes; none exists yet.
class IGlobalAudioManager {
  public:
    virtual ~IGlobalAudioManager() = default;
    /// True when a clip of that name was found and started.
    virtual bool Play(std::string_view name) = 0;
};

}  // namespace Velto::Audio
