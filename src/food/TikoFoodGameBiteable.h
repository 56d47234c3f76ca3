#pragma once

#include <string>
#include <vector>

#include "core/Event.h"
#include "core/RangeData.h"
#include "core/VObservable.h"
#include "food/IGameElement.h"
#include "food/TikoFoodGameEatenPieces.h"
#include "food/TikoFoodGameElementBase.h"
#include "platform/base/Math.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Component.h"
#include "tween/MotionSlot.h"
#include "tween/VTweenFactory.h"

namespace Platform {
class Node;
class SpriteMask;
class SpriteRenderer;
}  // namespace Platform
namespace Velto::Audio {
class VSfxManager;
}

namespace Tiko::Food {

class TikoFoodGameController;

/// Food the child eats by tapping it: each tap inside the food's renderers puts a bite-shaped mask
/// where the finger was, with a crumb puff, a crunch and a small jolt. A tap close to an earlier bite
/// widens that bite instead. The food's renderers must be visible outside masks. Needs a 2D box
/// collider on its node (or a child) so the event system brings it the taps.
///
/// Food made of pieces (a cone with scoops) is bitten only where a piece still shows, and ends: a
/// piece mostly bitten away crumbles, one whose support went drops, and once nothing is left the food
/// counts as eaten (IsEaten), after which taps bite no more.
class TikoFoodGameBiteable : public Platform::Component,
                             public IGameElement,
                             public Platform::IPointerClickHandler {
  public:
    /// After every bite, with the number of bite masks in use.
    Velto::Event<int> OnBite;
    /// Taps bite only while true.
    Velto::VObservable<bool> IsEnabled{false};
    /// Becomes true once, at the bite that leaves too little to eat: every piece gone, or for food
    /// without pieces, eatenShare of its area under bites.
    Velto::VObservable<bool> IsEaten{false};

    /// The bite shape: the first bite itself, cloned under its parent for the later ones.
    Platform::SpriteMask* template_ = nullptr;
    /// The food's area: a tap bites only inside the world bounds of one of them, active or not.
    std::vector<Platform::SpriteRenderer*> srBounds;
    /// The food's pieces, bottom to top or in any order (they are stacked by height when the first
    /// bite comes); none: the food is srBounds and never ends.
    std::vector<TikoFoodGameEatenPieces::Piece> pieces;
    /// Children lying on the pieces (sprinkles): each goes with the piece under it.
    Platform::Node* riders = nullptr;
    /// Share of what shows of a piece that, bitten away, makes it count as eaten.
    float pieceEatenShare = 0.4f;
    /// Sound of a piece that drops.
    std::string sfxDrop;
    /// Uniform scale of a new bite.
    Velto::RangeData rangeScale{1};
    /// Rotation of a new bite, degrees.
    Velto::RangeData rangeRotation{0, 360};
    /// Particle effect id played at a bite.
    std::string particleBite;
    /// Sound of a bite.
    std::string sfxBite;
    /// What jolts at each bite (the food picture), and how far.
    Platform::Node* shakeTarget = nullptr;
    Platform::Vec2 shakeOffset{0.05f, 0.05f};

    /// Food without pieces: the share of its area under bites at which it counts as eaten. The area is
    /// sampled inside
    /// the ellipse each showing renderer's bounds hold, a little shrunk, where its picture is.
    float eatenShare = 0.75f;

    /// A bite at least this far from every earlier one is a new bite.
    static constexpr float kNearBite = 0.4f;
    /// How much a bite widens when it is bitten again.
    static constexpr float kGrowBite = 0.2f;

    void PreInitGameElement(TikoFoodGameController& gc) override;
    /// Keeps the controller and takes the sound player.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// Advances the jolt.
    void UpdateGameElement(float dt) override;

    void OnPointerClick(const Platform::PointerEvent& e) override;

    /// A bite at pos (world x and y): puff, sound, jolt, then the mask moved there and shown.
    void Bite(Platform::Vec2 pos);
    /// The mask for a bite at bitePos: a nearby bite grown, else a new one; nullptr without a template.
    Platform::SpriteMask* GetMask(Platform::Vec2 bitePos);

    const std::vector<Platform::SpriteMask*>& BiteObjects() const { return _biteObjects; }
    /// How much of the food's area the bites cover, 0..1.
    float EatenShare() const;
    bool IsShaking() const { return static_cast<bool>(_shaker); }
    const TikoFoodGameEatenPieces& Pieces() const { return _eaten; }

  private:
    struct Jolt {
        explicit Jolt(Velto::Tween::VTweenFactory::Vec2Sequence s) : seq(std::move(s)) {}
        Velto::Tween::VTweenFactory::Vec2Sequence seq;
    };

    void Shake();
    void TakePieces();
    Platform::SpriteMask* CloneTemplate();

    TikoFoodGameController* _gc = nullptr;
    Velto::Audio::VSfxManager* _sfx = nullptr;
    std::vector<Platform::SpriteMask*> _biteObjects;
    Velto::Tween::MotionSlot<Jolt> _shaker;
    Platform::Vec2 _shakeRest;
    TikoFoodGameEatenPieces _eaten;
};

}  // namespace Tiko::Food
