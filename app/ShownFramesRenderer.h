#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/Renderer.h"

/// Draws only the frames that are shown: a bot in the page, or a window's unpaced frames, runs several
/// for each.
class ShownFramesRenderer : public Platform::IRenderer {
  public:
    explicit ShownFramesRenderer(Platform::IRenderer& inner) : _inner(inner) {}
    explicit ShownFramesRenderer(std::unique_ptr<Platform::IRenderer> owned)
        : _owned(std::move(owned)), _inner(*_owned) {}
    void Render(Platform::World& world) override {
        if (draw) _inner.Render(world);
    }
    std::vector<std::uint8_t> DrawPicture(Platform::Node& subject,
                                          const Platform::PictureRequest& request) override {
        return _inner.DrawPicture(subject, request);
    }
    bool draw = true;

  private:
    std::unique_ptr<Platform::IRenderer> _owned;
    Platform::IRenderer& _inner;
};
