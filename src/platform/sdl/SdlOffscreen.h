#pragma once

#include <memory>

struct SDL_Surface;

namespace Platform::Sdl {

class SdlRenderer;

/// A picture in memory that a software renderer draws into: headless runs, screenshots and tests.
/// Needs no display, no video subsystem and no audio device.
class SdlOffscreen {
  public:
    /// nullptr, with the reason logged, when the surface cannot be made.
    static std::unique_ptr<SdlOffscreen> Create(int width, int height);
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;
    ~SdlOffscreen();

    /// A renderer drawing into this surface. It holds on to the surface, so either may go first.
    std::unique_ptr<SdlRenderer> CreateRenderer();
    /// The pixels of the last frame (32-bit, SDL_PIXELFORMAT_ARGB8888).
    SDL_Surface* Surface() const { return _surface; }
    int Width() const;
    int Height() const;

  private:
    explicit SdlOffscreen(SDL_Surface* surface) : _surface(surface) {}
    SDL_Surface* _surface;
};

}  // namespace Platform::Sdl
