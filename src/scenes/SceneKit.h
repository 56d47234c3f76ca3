#pragma once

#include <string>

#include "input/TemplateConfig.h"
#include "platform/base/Math.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/Graphic.h"

namespace Platform {
class Camera;
}  // namespace Platform

namespace Scenes {

/// The small builders every scene file uses, so a layout reads as a list of named places.

/// The engine, the main camera (about 32 x 15 world units on a phone) and an empty root canvas.
Platform::Camera& AddSceneBasics(Platform::World& world);

struct SpriteOptions {
    std::string name;
    std::string sprite;  // resource path; empty: no picture yet
    Platform::Vec3 pos;
    int order = 0;
    bool active = true;
};
/// A world sprite under parent, or a root of world when parent is null.
Platform::SpriteRenderer& MakeSprite(Platform::World& world, Platform::Node* parent, const SpriteOptions& o);
/// A world sprite under parent, which may be a template's copy not yet in a world.
Platform::SpriteRenderer& MakeSprite(Platform::Node& parent, const SpriteOptions& o);
/// A root sprite scaled to cover the whole of what cam sees, on every screen.
Platform::SpriteRenderer& MakeBackdrop(Platform::World& world, Platform::Camera& cam, const SpriteOptions& o);

/// Depth 0 for a point of the 2D layout.
inline Platform::Vec3 V3(Platform::Vec2 v, float z = 0) {
    return {v.x, v.y, z};
}
/// An empty node at a local position under parent: an anchor for other pieces or a target to move to.
Platform::Node& Place(Platform::Node& parent, const std::string& name, Platform::Vec2 pos);

/// An effect's picture and how it plays: each scene keeps its effects together as such values.
struct EffectLook {
    std::string sprite;  // resource path
    Platform::ParticleLook look;
};
/// A particle system on n with that look.
Platform::ParticleSystem& AddEffect(Platform::Node& n, const EffectLook& e);
/// An effect of the scene's particle pool: a few made ready at start, more when all are busy.
Velto::TwoDee::TemplateConfig PooledEffect(std::string id, Platform::NodeTemplate effect, int initCount = 2);
/// Copies of pooled effects alive in every scene, playing or idle: a scene that goes takes its own
/// with it.
long PooledEffectCount();

struct RectOptions {
    std::string name;
    Platform::Vec2 pos;
    Platform::Vec2 size{100, 100};
    Platform::Vec2 anchor{0.5f, 0.5f};
    Platform::Vec2 pivot{0.5f, 0.5f};
    bool active = true;
};
/// A UI node whose anchors and pivot sit on one point of its parent.
Platform::Node& MakeRect(Platform::Node& parent, const RectOptions& o);
/// A UI node showing a picture at the given size.
Platform::Image& MakeImage(Platform::Node& parent, const RectOptions& o, const std::string& sprite);

struct TextOptions {
    int fontSize = 36;
    Platform::Color color = Platform::Color::White();
    Platform::TextAlign align = Platform::TextAlign::Center;
};
Platform::Text& MakeText(Platform::Node& parent, const RectOptions& o, const std::string& text,
                         const TextOptions& t = {});

/// World units a small finger needs of anything it touches, its hit area at least: 9 mm on the
/// densest screen we ship for, a 420 dpi phone 1080 pixels high that shows 15 units of height (9 mm is
/// 2.07 units there), with a little to spare.
inline constexpr float kFingerUnits = 2.2f;
inline constexpr Platform::Vec2 kFingerSize{kFingerUnits, kFingerUnits};

/// Colours of the game's palette.
namespace Palette {
inline constexpr Platform::Color Cream{1.0f, 0.965f, 0.898f, 1};
inline constexpr Platform::Color Chocolate{0.478f, 0.290f, 0.180f, 1};
inline constexpr Platform::Color Strawberry{1.0f, 0.478f, 0.604f, 1};
inline constexpr Platform::Color Lemon{1.0f, 0.878f, 0.4f, 1};
inline constexpr Platform::Color Mint{0.498f, 0.878f, 0.769f, 1};
inline constexpr Platform::Color Sky{0.561f, 0.827f, 1.0f, 1};
}  // namespace Palette

}  // namespace Scenes
