#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Math.h"

namespace Platform {

class Node;
class World;

/// A picture of part of the world, drawn apart from the frame.
struct PictureRequest {
    /// The world area shown, from its lower-left corner; it fills the picture.
    Rect area;
    int width = 256;
    int height = 256;
    /// The plain backdrop behind what is drawn.
    Color backdrop = Color::White();
};

/// Draws the world and its canvases. The headless renderer draws nothing.
class IRenderer {
  public:
    virtual ~IRenderer() = default;
    virtual void Render(World& world) = 0;
    /// Another scene has just been built: what the last one drew and the new one does not hold can go
    /// before the new scene's first frame decodes anything.
    virtual void SceneChanged() {}
    /// The subtree of subject alone (its world sprites, in their sorting order) drawn into a picture of
    /// its own, as PNG file bytes; empty where nothing can be drawn. The frame on screen is untouched.
    virtual std::vector<std::uint8_t> DrawPicture(Node& subject, const PictureRequest& request) {
        (void)subject;
        (void)request;
        return {};
    }
};

class NullRenderer : public IRenderer {
  public:
    void Render(World&) override {}
};

}  // namespace Platform
