#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Event.h"
#include "core/VObservable.h"
#include "food/TikoFoodGameElementBase.h"
#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "tween/VBezierCurve.h"

namespace Platform {
class SpriteMask;
class SpriteRenderer;
}  // namespace Platform

namespace Tiko::Food {

/// One food on the chopping board, with its slices in cutting order. Every cut sends the next slice
/// off and leaves a little less of the food.
class TikoFoodGameChoppable : public TikoFoodGameElementBase {
  public:
    /// A look with named float parameters for the food being cut. "_Fill" (0..1) is how much of the
    /// food is left: the renderer wearing it shows only that share of its width, from the left, cut
    /// with a rectangle of maskSprite. Without a mask picture the fill is only kept.
    struct FillMaterial {
        std::map<std::string, float, std::less<>> floats{{"_Fill", 1.0f}};
        std::shared_ptr<const Platform::Sprite> maskSprite;

        bool HasProperty(std::string_view name) const { return floats.find(name) != floats.end(); }
        float GetFloat(std::string_view name) const;
        void SetFloat(std::string_view name, float value);
    };

    /// A slice has finished moving off.
    Velto::Event<> OnChopped;
    /// Never set by the food itself; whoever cuts may use it.
    Velto::VObservable<bool> IsChopping{false};
    /// The last slice has moved off.
    Velto::VObservable<bool> IsDone{false};
    /// The food lies on the board.
    Velto::VObservable<bool> IsReady{false};

    Platform::SpriteRenderer* wholeRenderer = nullptr;
    /// Shown instead of the whole food once it is on the board, when set.
    Platform::SpriteRenderer* readyRenderer = nullptr;
    /// The slices, in cutting order, hidden until cut.
    std::vector<Platform::SpriteRenderer*> parts;
    /// How far a cut slice moves away (a little further for the earlier slices).
    Platform::Vec2 chopOffset{0, 0};
    float durationChop = 0.5f;
    /// Wait before a slice moves, while the knife comes down.
    float delayChop = 0.5f;
    /// How much the rest of the food shrinks per cut.
    float deltaChoppedScale = 0;
    /// Bend of a slice's path.
    Platform::Vec2 moveControlPoint{0, 0};
    std::optional<FillMaterial> matChopping;
    /// How much "_Fill" drops per cut.
    float chopUnfillAmount = 0;

    Platform::SpriteRenderer* ChoppingRenderer() const {
        return readyRenderer ? readyRenderer : wholeRenderer;
    }
    bool CanChop() const { return IsReady.Value() && !IsChopping.Value() && !IsDone.Value(); }
    int CurPart() const { return _curPart; }
    float CurFill() const { return _curFill; }
    /// The food's own copy of matChopping, once initialised.
    const std::optional<FillMaterial>& Material() const { return _matChopping; }
    bool HasMovingSlice() const { return !_slices.empty(); }

    /// Base first; hides the slices and copies the material.
    void InitGameElement(TikoFoodGameController& gc) override;
    /// The base motions, then the slices on their way.
    void UpdateGameElement(float dt) override;

    /// Glides onto the board; on arrival shows its board picture, puts on the material and is ready.
    void Ready(Platform::Vec2 toPos, float duration, std::function<void()> onDone = {});
    /// Cuts the next slice off; nullptr when the food cannot be cut now.
    Platform::SpriteRenderer* Chop(std::function<void()> onDone = {});
    /// Stops the slices where they are.
    TikoFoodGameChoppable& ForceDone();

  private:
    struct SliceMove {
        SliceMove(Platform::Vec2 from, Platform::Vec2 to, Platform::Vec2 control, float duration, float delay)
            : curve(from, to, control, duration, delay) {}
        Velto::Tween::VBezierCurve curve;
        Platform::SpriteRenderer* part = nullptr;
        bool isLast = false;
        std::function<void()> onDone;
    };

    void OnSliceStart(Platform::SpriteRenderer& part);
    void ApplyFill();

    std::optional<FillMaterial> _matChopping;
    int _curPart = -1;
    float _curFill = 1;
    std::vector<std::unique_ptr<SliceMove>> _slices;
    Platform::NodeRef _fillMask;
};

}  // namespace Tiko::Food
