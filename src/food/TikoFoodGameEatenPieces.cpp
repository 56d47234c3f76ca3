#include "food/TikoFoodGameEatenPieces.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteRenderer.h"

namespace Tiko::Food {

using Platform::Vec2;
using Platform::Vec3;

namespace {

constexpr int kGrid = 16;  // samples a side of a part's picture
// A bite's shape is a round hole with a ring of tooth marks: the disc that counts as bitten sits a
// little inside its picture.
constexpr float kBiteDisc = 0.85f;
// Remains of an eaten piece crumble where they are; a piece that lost its support falls.
constexpr float kCrumbleGravity = 3, kCrumbleSeconds = 0.45f;
constexpr float kDropGravity = 30, kDropSeconds = 0.45f;

bool InPolygon(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool Shows(const TikoFoodGameEatenPieces::Part& part) {
    return part.sr && part.sr->sprite && part.sr->IsEnabled() && part.sr->GetNode().ActiveInHierarchy();
}

// A local point (the part node's units) on the part's shape.
bool OnPart(const TikoFoodGameEatenPieces::Part& part, Vec2 local) {
    if (!part.outline.empty()) return InPolygon(part.outline, local);
    const Platform::Rect r = part.sr->sprite->LocalRect();
    const Vec2 c = r.Center();
    const float rx = r.width / 2, ry = r.height / 2;
    if (rx <= 0 || ry <= 0) return false;
    const float dx = (local.x - c.x) / rx, dy = (local.y - c.y) / ry;
    return dx * dx + dy * dy <= 1;
}

bool Bitten(const std::vector<Platform::SpriteMask*>& bites, Vec2 world) {
    for (const Platform::SpriteMask* bite : bites) {
        const Platform::Node& n = bite->GetNode();
        if (!bite->sprite || !n.ActiveInHierarchy()) continue;
        const Vec2 size = bite->sprite->WorldSize(), scale = n.LossyScale();
        const float r = 0.5f * kBiteDisc * std::min(std::abs(size.x * scale.x), std::abs(size.y * scale.y));
        if ((n.Position().XY() - world).Length() < r) return true;
    }
    return false;
}

}  // namespace

void TikoFoodGameEatenPieces::Take(const std::vector<Piece>& pieces, Platform::Node* riders) {
    _taken = true;
    _pieces.clear();
    for (const Piece& p : pieces) {
        if (!p.node || !p.node->ActiveInHierarchy()) continue;
        Held h{.piece = p};
        for (const Part& part : p.parts) {
            auto& samples = h.samples.emplace_back();
            if (!Shows(part)) continue;
            const Platform::Rect r = part.sr->sprite->LocalRect();
            for (int y = 0; y < kGrid; ++y)
                for (int x = 0; x < kGrid; ++x) {
                    const Vec2 at{r.x + (static_cast<float>(x) + 0.5f) * r.width / kGrid,
                                  r.y + (static_cast<float>(y) + 0.5f) * r.height / kGrid};
                    if (OnPart(part, at)) samples.push_back(at);
                }
        }
        _pieces.push_back(std::move(h));
    }
    std::stable_sort(_pieces.begin(), _pieces.end(), [](const Held& a, const Held& b) {
        return a.piece.node->Position().y < b.piece.node->Position().y;
    });
    if (!riders || _pieces.empty()) return;
    for (std::size_t i = 0; i < riders->ChildCount(); ++i) {
        Platform::Node& rider = *riders->Child(i);
        if (!rider.ActiveInHierarchy()) continue;
        const Vec2 at = rider.Position().XY();
        // The topmost piece under it, else the one nearest in height.
        Held* on = nullptr;
        for (Held& h : _pieces)
            if (Covers(h, at)) on = &h;
        if (!on)
            on = &*std::min_element(_pieces.begin(), _pieces.end(), [at](const Held& a, const Held& b) {
                return std::abs(a.piece.node->Position().y - at.y) <
                       std::abs(b.piece.node->Position().y - at.y);
            });
        on->riders.push_back(rider.Ref());
    }
}

bool TikoFoodGameEatenPieces::Covers(const Held& h, Vec2 world) const {
    for (const Part& part : h.piece.parts) {
        if (!Shows(part)) continue;
        const Vec3 local = part.sr->GetNode().WorldToLocal().Apply({world.x, world.y, 0});
        if (OnPart(part, local.XY())) return true;
    }
    return false;
}

bool TikoFoodGameEatenPieces::OnFood(Vec2 world) const {
    return std::any_of(_pieces.begin(), _pieces.end(),
                       [&](const Held& h) { return h.whole && Covers(h, world); });
}

float TikoFoodGameEatenPieces::EatenShare(std::size_t i,
                                          const std::vector<Platform::SpriteMask*>& bites) const {
    if (i >= _pieces.size()) return 0;
    const Held& h = _pieces[i];
    int shown = 0, bitten = 0;
    for (std::size_t p = 0; p < h.piece.parts.size(); ++p) {
        const Part& part = h.piece.parts[p];
        if (!Shows(part)) continue;
        const Platform::Affine2D m = part.sr->GetNode().LocalToWorld();
        for (const Vec2 local : h.samples[p]) {
            const Vec2 at = m.Apply({local.x, local.y, 0}).XY();
            // What a whole piece above hides does not show.
            bool hidden = false;
            for (std::size_t k = i + 1; k < _pieces.size() && !hidden; ++k)
                hidden = _pieces[k].whole && Covers(_pieces[k], at);
            if (hidden) continue;
            ++shown;
            if (Bitten(bites, at)) ++bitten;
        }
    }
    return shown > 0 ? static_cast<float>(bitten) / static_cast<float>(shown) : 0;
}

void TikoFoodGameEatenPieces::Update(const std::vector<Platform::SpriteMask*>& bites,
                                     const std::function<void(Going, Vec2)>& onGo) {
    // Shares first, all against the same stack: a piece going does not uncover the one below it in
    // the same bite.
    std::vector<std::size_t> eaten;
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        // A scoop with a whole one on it shows only a narrow band: a few bites there take most of what
        // shows, yet most of it is still held between the piece under it and the one on it. The
        // bottom piece stands on the table and goes by its own bites.
        const bool held = i > 0 && i + 1 < _pieces.size() && _pieces[i + 1].whole;
        if (_pieces[i].whole && EatenShare(i, bites) >= (held ? heldShare : eatenShare)) eaten.push_back(i);
    }
    auto where = [](const Held& h) { return h.piece.node->Position().XY(); };
    for (std::size_t i : eaten) {
        Go(_pieces[i], Going::Crumbles);
        if (onGo) onGo(Going::Crumbles, where(_pieces[i]));
    }
    // Bottom up, so a drop carries everything above it.
    for (std::size_t i = 1; i < _pieces.size(); ++i)
        if (_pieces[i].whole && !_pieces[i - 1].whole) {
            Go(_pieces[i], Going::Drops);
            if (onGo) onGo(Going::Drops, where(_pieces[i]));
        }
}

bool TikoFoodGameEatenPieces::AllGone() const {
    return _taken && std::none_of(_pieces.begin(), _pieces.end(), [](const Held& h) { return h.whole; });
}

void TikoFoodGameEatenPieces::Go(Held& h, Going how) {
    h.whole = false;
    Fall(*h.piece.node, how);
    for (const Platform::NodeRef& r : h.riders)
        if (Platform::Node* rider = r.Get()) Fall(*rider, how);
}

void TikoFoodGameEatenPieces::Fall(Platform::Node& node, Going how) {
    Falling f{.node = node.Ref(), .from = node.Position()};
    f.gravity = how == Going::Drops ? kDropGravity : kCrumbleGravity;
    f.duration = how == Going::Drops ? kDropSeconds : kCrumbleSeconds;
    for (Platform::SpriteRenderer* sr : node.GetComponentsInChildren<Platform::SpriteRenderer>())
        f.alphas.emplace_back(sr, sr->color.a);
    _falling.push_back(std::move(f));
}

void TikoFoodGameEatenPieces::Step(float dt) {
    for (std::size_t i = 0; i < _falling.size();) {
        Falling& f = _falling[i];
        Platform::Node* node = f.node.Get();
        if (!node) {
            _falling.erase(_falling.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        f.t += dt;
        const float k = std::min(1.0f, f.t / f.duration);
        const float t = std::min(f.t, f.duration);
        if (k >= 1) {
            // Gone: hidden, and put back as it was.
            node->SetActive(false);
            node->SetPosition(f.from);
            for (auto& [sr, a] : f.alphas) sr->color.a = a;
            _falling.erase(_falling.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        node->SetPosition({f.from.x, f.from.y - 0.5f * f.gravity * t * t, f.from.z});
        for (auto& [sr, a] : f.alphas) sr->color.a = a * (1 - k);
        ++i;
    }
}

}  // namespace Tiko::Food
