#pragma once

struct SDL_Window;

namespace Platform::Sdl {

/// Whether the window's X server renders nothing directly: no graphics driver (a virtual display, a
/// remote desktop), so any OpenGL there is a software rasteriser. Asked without loading OpenGL, whose
/// software rasteriser maps its compiler (about 60 MB) and keeps it mapped once loaded. False when
/// the window is not on an X server.
bool XServerRendersNothingDirectly(SDL_Window* window);

}  // namespace Platform::Sdl
