#pragma once

#include <string>

namespace Platform {

enum class PlatformId { Desktop = 0, Android = 1, IOS = 2 };

/// The screen the app draws on: size in pixels, density, and which platform it runs on. The app
/// sets these at start-up and whenever the window changes; tests set them directly.
class Screen {
  public:
    static int Width();
    static int Height();
    /// Dots per inch; 0 when the platform does not know.
    static float Dpi();
    static PlatformId Platform();
    static void Set(int width, int height, float dpi);
    static void SetPlatform(PlatformId id);
};

}  // namespace Platform
