#pragma once

namespace Platform {

class World;

/// Draws the world and its canvases. The headless renderer draws nothing.
class IRenderer {
  public:
    virtual ~IRenderer() = default;
    virtual void Render(World& world) = 0;
};

class NullRenderer : public IRenderer {
  public:
    void Render(World&) override {}
};

}  // namespace Platform
