#pragma once

#include <optional>
#include <string>

namespace Platform::Sdl {

/// The video driver SDL runs on when it shows nothing on any screen ("offscreen", "dummy") and nobody
/// asked for it through SDL_VIDEODRIVER; none when the driver is a real display's or was chosen. Call
/// once a window is open: without a display, SDL may fall back to such a driver and open a window no
/// one can see.
std::optional<std::string> UnaskedInvisibleDriver();

}  // namespace Platform::Sdl
