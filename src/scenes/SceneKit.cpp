/*
 * Supplies the building blocks the scenes share: basic scene roots, world sprites, particle
 * effects and UI rects. Each builder creates or fills a node and returns a reference to it or to
 * its main component, so callers can go on adjusting it; the tree keeps ownership. The pooled
 * effects also share one counter, raised and lowered by a small component that rides on each copy.
 */
#include "scenes/SceneKit.h"

#include <utility>

#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"
#include "ui/TikoSRFitToCamera.h"

namespace Scenes {
namespace {

// A plain number without a lock, so pooled copies have to be made and destroyed on one thread.
long pooledEffects = 0;

// Rides on every copy a pool makes of an effect, so copies can be counted without the pool's help.
class PooledEffectCopy : public Platform::Component {
  public:
    PooledEffectCopy() { ++pooledEffects; }
    ~PooledEffectCopy() override { --pooledEffects; }
};

}  // namespace

Platform::Camera& AddSceneBasics(Platform::World& world) {
    // Every scene carries an engine; only the first one to start survives.
    EngineTemplate().InstantiateRoot(world);
    auto& camNode = world.CreateRoot("Main Camera");
    // Set back from depth 0, where the 2D layout lies, so the sprites are in front of the camera.
    camNode.SetLocalPosition({0, 0, -10});
    auto& cam = camNode.AddComponent<Platform::Camera>();
    // Half the visible height, so the view is 15 units high; the width follows from the screen.
    cam.orthographicSize = 7.5f;
    auto& canvas = world.CreateRoot("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    canvas.AddComponent<Platform::CanvasScaler>();
    return cam;
}

namespace {

Platform::SpriteRenderer& AddSprite(Platform::Node& node, const SpriteOptions& o) {
    node.SetLocalPosition(o.pos);
    auto& sr = node.AddComponent<Platform::SpriteRenderer>();
    if (!o.sprite.empty()) sr.sprite = Platform::Resources::LoadSprite(o.sprite);
    sr.sortingOrder = o.order;
    // Switched off last, once position, picture and order are set.
    if (!o.active) node.SetActive(false);
    return sr;
}

}  // namespace

Platform::SpriteRenderer& MakeSprite(Platform::World& world, Platform::Node* parent, const SpriteOptions& o) {
    return AddSprite(parent ? parent->CreateChild(o.name) : world.CreateRoot(o.name), o);
}

Platform::SpriteRenderer& MakeSprite(Platform::Node& parent, const SpriteOptions& o) {
    return AddSprite(parent.CreateChild(o.name), o);
}

Platform::SpriteRenderer& MakeBackdrop(Platform::World& world, Platform::Camera& cam,
                                       const SpriteOptions& o) {
    SpriteOptions shown = o;
    // The fit component needs an active node to do its work, so the sprite is made visible
    // whatever the caller asked for, and the caller's wish is applied at the end.
    shown.active = true;
    auto& sr = MakeSprite(world, nullptr, shown);
    // Keeps a pointer to the camera, which therefore has to outlive the backdrop.
    sr.GetNode().AddComponent<Tiko::TikoSRFitToCamera>(&sr).renderCamera = &cam;
    // Hidden once it fits, as a backdrop that shows later would be.
    if (!o.active) sr.GetNode().SetActive(false);
    return sr;
}

Platform::Node& Place(Platform::Node& parent, const std::string& name, Platform::Vec2 pos) {
    Platform::Node& node = parent.CreateChild(name);
    node.SetLocalPosition(V3(pos));
    return node;
}

Platform::ParticleSystem& AddEffect(Platform::Node& n, const EffectLook& e) {
    auto& ps = n.AddComponent<Platform::ParticleSystem>();
    ps.sprite = Platform::Resources::LoadSprite(e.sprite);
    ps.Apply(e.look);
    return ps;
}

Velto::TwoDee::TemplateConfig PooledEffect(std::string id, Platform::NodeTemplate effect, int initCount) {
    // Wraps the effect's own build function so that each copy also gets the counter. The name is
    // copied and the function moved, since effect is this function's own value.
    Platform::NodeTemplate counted{effect.name, [build = std::move(effect.build)](Platform::Node& n) {
                                       // A template without a build function is allowed: calling
                                       // an empty one would throw, so it just gets the counter.
                                       if (build) build(n);
                                       n.AddComponent<PooledEffectCopy>();
                                   }};
    return {.particleTemplate = std::move(counted),
            .id = std::move(id),
            .initCount = initCount,
            .cloneWhenEmpty = true};
}

long PooledEffectCount() {
    return pooledEffects;
}

Platform::Node& MakeRect(Platform::Node& parent, const RectOptions& o) {
    Platform::Node& node = parent.CreateChild(o.name);
    auto& rect = node.AddComponent<Platform::UIRect>();
    // With both anchors on one point, sizeDelta is the real size instead of a difference from the
    // parent's. Anchors and pivot are set before the position, which is measured from them.
    rect.anchorMin = rect.anchorMax = o.anchor;
    rect.pivot = o.pivot;
    rect.sizeDelta = o.size;
    rect.SetAnchoredPosition(o.pos);
    if (!o.active) node.SetActive(false);
    return node;
}

Platform::Image& MakeImage(Platform::Node& parent, const RectOptions& o, const std::string& sprite) {
    auto& image = MakeRect(parent, o).AddComponent<Platform::Image>();
    image.sprite = Platform::Resources::LoadSprite(sprite);
    return image;
}

Platform::Text& MakeText(Platform::Node& parent, const RectOptions& o, const std::string& text,
                         const TextOptions& t) {
    auto& txt = MakeRect(parent, o).AddComponent<Platform::Text>();
    txt.text = text;
    txt.fontSize = t.fontSize;
    txt.color = t.color;
    txt.alignment = t.align;
    // Labels never take touches from the buttons under them.
    txt.raycastTarget = false;
    return txt;
}

}  // namespace Scenes
