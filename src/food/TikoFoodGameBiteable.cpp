/*
 * Lets food be eaten tap by tap: each accepted tap puts a mask on the food, shakes it and reports
 * the bite until IsEaten turns true. Food without pieces is hit-tested against its renderers and
 * is finished when enough of a sample grid lies under bite masks. Food with pieces leaves both the
 * hit test and the finish to the eaten-pieces helper, which has to take the pieces before it is
 * asked anything. UpdateGameElement drives the jolts and the pieces.
 */
#include "food/TikoFoodGameBiteable.h"

#include <algorithm>
#include <cmath>

#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "core/MathExtensions.h"
#include "core/NodeExt.h"
#include "core/Print.h"
#include "core/VEngine.h"
#include "food/TikoFoodGameController.h"
#include "input/VParticlePool.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace Tiko::Food {

using Platform::Vec2;
using Platform::Vec3;

void TikoFoodGameBiteable::PreInitGameElement(TikoFoodGameController& gc) {
    (void)gc;
}

void TikoFoodGameBiteable::InitGameElement(TikoFoodGameController& gc) {
    _gc = &gc;
    if (Velto::VEngine* engine = gc.Engine()) _sfx = Velto::VCoreExt::GetSfxManager(*engine);
}

void TikoFoodGameBiteable::UpdateGameElement(float dt) {
    _shaker.Step([dt](Jolt& j) {
        j.seq.Update(dt);
        return j.seq.IsFinished();
    });
    _eaten.Step(dt);
}

void TikoFoodGameBiteable::OnPointerClick(const Platform::PointerEvent& e) {
    // Taps before InitGameElement are ignored too, as there is no controller to give a camera.
    if (!IsEnabled.Value() || !_gc || !_gc->renderCamera) return;
    const Vec3 world = _gc->renderCamera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    if (!pieces.empty()) {
        TakePieces();
        if (!IsEaten.Value() && _eaten.OnFood(world.XY())) Bite(world.XY());
        return;
    }
    for (const Platform::SpriteRenderer* sr : srBounds) {
        if (!sr) continue;
        // The sprite's own depth goes into the test, so only x and y decide.
        const float z = sr->GetNode().Position().z;
        if (sr->WorldBounds().Contains({world.x, world.y, z})) {
            Bite(world.XY());
            // One tap is one bite, even where several renderers overlap.
            return;
        }
    }
}

void TikoFoodGameBiteable::Bite(Vec2 pos) {
    if (IsEaten.Value()) return;
    // Repeated here for bites that do not come through a click; once the pieces are taken it does
    // nothing.
    TakePieces();
    if (_gc && _gc->ParticlePool() && !particleBite.empty())
        _gc->ParticlePool()->Activate(particleBite, {pos.x, pos.y, 0});
    if (_sfx && !sfxBite.empty()) _sfx->PlaySound(sfxBite);
    Shake();
    if (Platform::SpriteMask* mask = GetMask(pos)) {
        // A reused mask is moved as well, so an earlier hole shifts to the new tap.
        Velto::TransformExt::SetPos(mask->GetNode(), pos);
        mask->GetNode().SetActive(true);
    }
    // Carries the number of masks, not of taps: if the third tap lands close to the second,
    // listeners get 1, 2, 2.
    OnBite.Raise(static_cast<int>(_biteObjects.size()));
    if (!_eaten.Taken()) {
        // IsEaten is read again because an OnBite listener may have changed it.
        if (!IsEaten.Value() && EatenShare() >= eatenShare) IsEaten.Next(true);
        return;
    }
    _eaten.Update(_biteObjects, [this](TikoFoodGameEatenPieces::Going how, Vec2 at) {
        if (how == TikoFoodGameEatenPieces::Going::Crumbles) {
            if (_gc && _gc->ParticlePool() && !particleBite.empty())
                _gc->ParticlePool()->Activate(particleBite, {at.x, at.y, 0});
        } else if (_sfx && !sfxDrop.empty()) {
            _sfx->PlaySound(sfxDrop);
        }
    });
    if (!IsEaten.Value() && _eaten.AllGone()) IsEaten.Next(true);
}

// Counts grid points inside each visible sprite's ellipse and how many lie in a hole. Half sizes
// of 1 give radii of 0.85, so x and y run from -0.75 to 0.75 and 37 points fall inside. A bite
// picture 1 wide and high at scale 1 has a hole radius of 0.42; centred, it covers 9 points, a
// share of about 0.24. With no points the share is 0.
float TikoFoodGameBiteable::EatenShare() const {
    // On a fixed grid, so the share does not depend on where the renderers happen to start.
    constexpr float kStep = 0.25f;
    constexpr float kInside = 0.85f;  // of the bounds' half sizes: where the picture is
    constexpr float kHole = 0.42f;    // of a bite's picture: the hole inside its tooth marks
    int samples = 0, eaten = 0;
    for (const Platform::SpriteRenderer* sr : srBounds) {
        if (!sr || !sr->sprite || !sr->GetNode().ActiveInHierarchy()) continue;
        const Platform::Bounds b = sr->WorldBounds();
        const float rx = b.extents.x * kInside, ry = b.extents.y * kInside;
        if (rx <= 0 || ry <= 0) continue;
        for (float y = std::ceil((b.center.y - ry) / kStep) * kStep; y <= b.center.y + ry; y += kStep)
            for (float x = std::ceil((b.center.x - rx) / kStep) * kStep; x <= b.center.x + rx; x += kStep) {
                const float dx = (x - b.center.x) / rx, dy = (y - b.center.y) / ry;
                if (dx * dx + dy * dy > 1) continue;
                ++samples;
                for (const Platform::SpriteMask* bite : _biteObjects) {
                    if (!bite->sprite || !bite->GetNode().ActiveInHierarchy()) continue;
                    const Vec2 size = bite->sprite->WorldSize();
                    const float r = kHole * std::min(size.x, size.y) * bite->GetNode().LocalScale().x;
                    if ((bite->GetNode().Position().XY() - Vec2{x, y}).Length() < r) {
                        ++eaten;
                        // Overlapping holes must not count the same point twice.
                        break;
                    }
                }
            }
    }
    return samples > 0 ? static_cast<float>(eaten) / static_cast<float>(samples) : 0;
}

// The first bite uses the template itself and later ones clone it. A tap nearer than kNearBite to
// an existing mask enlarges that mask instead; the first match wins, not the closest. Null means
// no mask could be made, and the bite then goes on without a hole.
Platform::SpriteMask* TikoFoodGameBiteable::GetMask(Vec2 bitePos) {
    VELTO_REQUIRE(template_, nullptr);
    Platform::SpriteMask* mask = nullptr;
    if (_biteObjects.empty()) {
        mask = template_;
    } else {
        for (Platform::SpriteMask* bite : _biteObjects) {
            // A tap meant to be exactly that far may come back a hair nearer through the camera.
            const float d = (bite->GetNode().Position().XY() - bitePos).Length();
            if (d >= kNearBite || Velto::MathExtensions::Approximately(d, kNearBite)) continue;
            Velto::Print::Log("recycle from cur bite");
            Platform::Node& node = bite->GetNode();
            const Vec3 s = node.LocalScale();
            node.SetLocalScale({s.x + kGrowBite, s.y + kGrowBite, s.z});
            return bite;
        }
        mask = CloneTemplate();
        if (!mask) return nullptr;
    }
    Platform::Node& node = mask->GetNode();
    // Replaces the scale copied from the template, which may already have been enlarged by bites
    // of its own.
    const float scale = rangeScale.GetRand();
    node.SetLocalScale({scale, scale, node.LocalScale().z});
    node.SetLocalRotation(rangeRotation.GetRand());
    _biteObjects.push_back(mask);
    return mask;
}

// The pieces as they stand when eating begins.
void TikoFoodGameBiteable::TakePieces() {
    // Taken only once, so later bites work on the same set.
    if (pieces.empty() || _eaten.Taken()) return;
    _eaten.eatenShare = pieceEatenShare;
    _eaten.Take(pieces, riders);
}

void TikoFoodGameBiteable::Shake() {
    VELTO_REQUIRE(shakeTarget);
    const int count = Velto::MathExtensions::RandomBetween(2, 4);
    std::vector<Vec2> offsets;
    offsets.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        offsets.push_back(
            {shakeOffset.x * Velto::FloatExt::Random(-1, 1), shakeOffset.y * Velto::FloatExt::Random(-1, 1)});
    // A bite during a jolt starts the next from where the food rests, not from where the jolt has it,
    // or quick taps would walk the food off its plate.
    if (!_shaker) _shakeRest = GetNode().Position().XY();
    Jolt& jolt = _shaker.Emplace(Velto::Tween::VTweenFactory::ShakeMove(_shakeRest, 0.01f, offsets));
    Platform::Node* target = shakeTarget;
    for (auto& step : jolt.seq.Steps())
        step.OnLerp += [this, &jolt, target](Vec2 p) {
            // A jolt that has been superseded may still be stepped; without this check it would
            // pull the target against the newer one.
            if (_shaker.IsCurrent(jolt)) Velto::TransformExt::SetPos(*target, p);
        };
}

// Made under the template's parent so that the copied local values mean the same there. Mask
// settings are copied one by one, so any further setting used on the template has to be added
// here.
Platform::SpriteMask* TikoFoodGameBiteable::CloneTemplate() {
    const Platform::Node& from = template_->GetNode();
    Platform::Node* parent = from.Parent();
    Platform::World* world = GetNode().GetWorld();
    if (!parent && !world) return nullptr;
    Platform::Node& node = parent ? parent->CreateChild(from.Name()) : world->CreateRoot(from.Name());
    node.SetLocalPosition(from.LocalPosition());
    node.SetLocalRotation(from.LocalRotation());
    node.SetLocalScale(from.LocalScale());
    auto& mask = node.AddComponent<Platform::SpriteMask>();
    mask.sprite = template_->sprite;
    mask.edgeWidth = template_->edgeWidth;
    mask.SetEnabled(template_->IsEnabled());
    return &mask;
}

}  // namespace Tiko::Food
