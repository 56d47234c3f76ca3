#pragma once

#include <functional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Node.h"

namespace Platform {
class SpriteMask;
class SpriteRenderer;
}  // namespace Platform

namespace Tiko::Food {

/// A food made of pieces stacked on one another (a cone, scoops on it): how much of each piece the
/// bites have taken, and what goes when. A piece with enough of what shows of it bitten away counts as
/// eaten and crumbles away (one held between two others only once bitten nearly through); a piece
/// whose support has gone drops; once no piece is left the food counts as eaten. What goes fades as it falls
/// and ends inactive, so nothing of it stays on screen.
class TikoFoodGameEatenPieces {
  public:
    struct Part {
        Platform::SpriteRenderer* sr = nullptr;
        /// The part's outline in its node's local units; empty: the ellipse inside its picture.
        std::vector<Platform::Vec2> outline;
    };
    struct Piece {
        std::vector<Part> parts;
        /// What goes when the piece goes; its parts are under it.
        Platform::Node* node = nullptr;
    };
    /// How a piece, or something lying on it, leaves.
    enum class Going { Crumbles, Drops };

    /// Share of what shows of a piece that, bitten away, makes it count as eaten.
    float eatenShare = 0.4f;
    /// The same for a piece between two others, the one on it still whole: it goes only once bitten
    /// nearly through.
    float heldShare = 0.75f;

    /// The pieces whose node is active, bottom (the one resting on the table) first by the height of
    /// their nodes; riders' active children each go with the piece they lie on.
    void Take(const std::vector<Piece>& pieces, Platform::Node* riders);
    bool Taken() const { return _taken; }
    /// Whether a world point lies on a piece still whole.
    bool OnFood(Platform::Vec2 world) const;
    /// After a bite: which pieces go now. onGo is called for each piece that starts to go, with a
    /// point on what is left of it.
    void Update(const std::vector<Platform::SpriteMask*>& bites,
                const std::function<void(Going, Platform::Vec2)>& onGo);
    /// Moves and fades what is going.
    void Step(float dt);
    /// No piece is left whole.
    bool AllGone() const;
    /// Nothing is moving any more.
    bool Settled() const { return _falling.empty(); }
    /// The share of what shows of piece i that the bites have taken (0 for a piece not taken).
    float EatenShare(std::size_t i, const std::vector<Platform::SpriteMask*>& bites) const;
    std::size_t Count() const { return _pieces.size(); }
    bool IsWhole(std::size_t i) const { return _pieces[i].whole; }

  private:
    struct Held {
        Piece piece;
        std::vector<std::vector<Platform::Vec2>> samples;  // per part, in the part node's local units
        std::vector<Platform::NodeRef> riders;
        bool whole = true;
    };
    struct Falling {
        Platform::NodeRef node;
        Platform::Vec3 from;
        float t = 0;
        float gravity = 0;
        float duration = 0;
        std::vector<std::pair<Platform::SpriteRenderer*, float>> alphas;
    };

    bool Covers(const Held& h, Platform::Vec2 world) const;
    void Go(Held& h, Going how);
    void Fall(Platform::Node& node, Going how);

    std::vector<Held> _pieces;
    std::vector<Falling> _falling;
    bool _taken = false;
};

}  // namespace Tiko::Food
