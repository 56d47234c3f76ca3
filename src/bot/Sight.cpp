/*
 * Turns node paths into what can be seen and touched: a path is resolved to a node on each call,
 * the node to a look in screen pixels, and the look to a spot for a finger. No node is cached, so
 * a lookup made after a scene or page change sees the new nodes. Visibility, measuring and cover
 * are separate questions: a look is computed for inactive nodes as well, and only the spot search
 * combines measuring with the raycast.
 */
#include "bot/Sight.h"

#include <algorithm>
#include <cmath>

#include "core/MathExtensions.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace Bot {

namespace {

using Platform::Node;
using Platform::Vec2;
using Platform::Vec3;

const Platform::Canvas* CanvasOf(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* c = n->GetComponent<Platform::Canvas>()) return c;
    return nullptr;
}

Vec2 ThroughCamera(const Platform::Camera* cam, Vec3 world) {
    // With no camera, world units are taken as pixels already.
    if (!cam) return world.XY();
    return cam->WorldToScreenPoint(world).XY();
}

}  // namespace

Node* Sight::Find(std::string_view path) const {
    const auto slash = path.find('/');
    // Only the first node of that name is tried: if it lacks the rest of the path, the result is
    // null even when a namesake elsewhere has it.
    Node* first = _world.FindDeep(path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    return first->Find(path.substr(slash + 1));
}

bool Sight::Shows(std::string_view path) const {
    const Node* n = Find(path);
    return n && n->ActiveInHierarchy();
}

bool Sight::OnScreen(std::string_view path) const {
    const Node* n = Find(path);
    if (!n || !n->ActiveInHierarchy()) return false;
    const Vec2 p = ScreenOf(*n), screen = ScreenSize();
    return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
}

std::optional<Look> Sight::LookOf(std::string_view path) const {
    const Node* n = Find(path);
    if (!n) return std::nullopt;
    return LookOf(*n);
}

Look Sight::LookOf(const Node& node) {
    Look look;
    if (const auto* rect = node.Rect()) {
        const Platform::Canvas* canvas = CanvasOf(node);
        const Platform::Camera* cam = canvas ? canvas->EffectiveCamera() : nullptr;
        const auto corners = rect->WorldCorners();
        // Two opposite corners are enough for both the middle and the size.
        const Vec2 a = ThroughCamera(cam, corners[0]), b = ThroughCamera(cam, corners[2]);
        look.centre = look.middle = (a + b) * 0.5f;
        look.size = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
        // Fading multiplies up the tree: groups at 0.5 and 0.8 over a colour alpha of 0.5 give
        // 0.2.
        for (const Node* n = &node; n; n = n->Parent())
            if (auto* group = n->GetComponent<Platform::CanvasGroup>()) look.alpha *= group->alpha;
        if (auto* graphic = node.GetComponent<Platform::Graphic>()) look.alpha *= graphic->color.a;
        return look;
    }
    // The position is the pivot, so the sprite's bounds below may move the middle away from the
    // centre; without a sprite both stay here and the size stays 0.
    look.centre = look.middle = WorldToScreen(node.Position().XY());
    if (auto* sr = node.GetComponent<Platform::SpriteRenderer>()) {
        const auto bounds = sr->WorldBounds();
        const Vec2 a = WorldToScreen(bounds.Min().XY()), b = WorldToScreen(bounds.Max().XY());
        look.size = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
        look.middle = (a + b) * 0.5f;
        look.alpha = sr->color.a;
    }
    return look;
}

std::optional<Vec2> Sight::ScreenOf(std::string_view path) const {
    const Node* n = Find(path);
    if (!n) return std::nullopt;
    return ScreenOf(*n);
}

Vec2 Sight::ScreenOf(const Node& node) {
    return LookOf(node).centre;
}

Vec2 Sight::WorldToScreen(Vec2 world) {
    return ThroughCamera(Platform::Camera::Main(), {world.x, world.y, 0});
}

float Sight::PixelsPerUnit() {
    const Platform::Camera* cam = Platform::Camera::Main();
    return cam ? 1.0f / cam->UnitsPerPixel() : 1.0f;
}

bool Sight::Uncovered(const Node& node, Vec2 at) const {
    if (!_events) return true;
    const Node* hit = _events->Raycast(at);
    // A strip takes the touches of its entries, and hands a tap on to the one under the finger.
    return hit && (hit->IsChildOf(node) || node.IsChildOf(*hit));
}

bool Sight::Uncovered(std::string_view path) const {
    const Node* n = Find(path);
    return n && n->ActiveInHierarchy() && Uncovered(*n, ScreenOf(*n));
}

Vec2 Sight::SpotIn(const Look& look) {
    // Uniform over the oval, kept off its very edge where a picture fades into its outline.
    constexpr float kInside = 0.9f;
    const float a = Velto::MathExtensions::Random01() * 6.2831853f;
    // Area grows with the square of the radius, so without the root spots would crowd the middle.
    // A draw of 0.25 gives 0.5 * 0.9 = 0.45, which at angle 0 on a 200 pixel wide look lands 45
    // pixels right of the middle.
    const float r = std::sqrt(Velto::MathExtensions::Random01()) * kInside;
    return look.middle + Vec2{std::cos(a) * r * look.size.x / 2, std::sin(a) * r * look.size.y / 2};
}

Vec2 Sight::SpotOn(const Node& node) const {
    const Look look = LookOf(node);
    if (look.size.x <= 0 || look.size.y <= 0) return look.centre;
    constexpr int kTries = 12;
    // Each try draws two more random numbers, so what covers the node also shifts the draws that
    // follow.
    for (int i = 0; i < kTries; ++i)
        if (const Vec2 at = SpotIn(look); Uncovered(node, at)) return at;
    // This fallback is not checked for cover, so a tap here may land on something else.
    return look.centre;
}

std::optional<Vec2> Sight::SpotOn(std::string_view path) const {
    const Node* n = Find(path);
    if (!n) return std::nullopt;
    return SpotOn(*n);
}

std::string Sight::TextOf(std::string_view path) const {
    const Node* n = Find(path);
    // A missing node and a node without text give the same empty string.
    if (!n) return {};
    if (auto* text = n->GetComponentInChildren<Platform::Text>(true)) return text->text;
    return {};
}

Vec2 Sight::ScreenSize() {
    return {static_cast<float>(Platform::Screen::Width()), static_cast<float>(Platform::Screen::Height())};
}

}  // namespace Bot
