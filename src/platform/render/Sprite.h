#pragma once

#include <memory>
#include <string>

#include "platform/base/Math.h"

namespace Platform {

/// Looks a sprite or image can be drawn with besides the normal one: greyed out for something locked,
/// a highlight for something being mixed, additive light for glows.
enum class Material { Normal = 0, Locked = 1, Mixing = 2, Additive = 3 };

/// A picture with its placement rules: size in pixels, pixels per world unit, and the pivot as a
/// fraction of its size. Immutable once loaded and shared by everyone who shows it.
struct Sprite {
    std::string name;  // resource path without extension
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 128;
    Vec2 pivot{0.5f, 0.5f};
    std::shared_ptr<void> texture;  // the renderer's picture; empty when headless

    /// Size in world units.
    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    /// Local bounds around the pivot, in world units.
    Rect LocalRect() const {
        const Vec2 s = WorldSize();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }
};

/// A text or JSON file from the asset folder.
struct TextAsset {
    std::string name;  // file name without extension
    std::string text;
};

}  // namespace Platform
