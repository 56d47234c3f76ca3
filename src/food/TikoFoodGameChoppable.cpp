/*
 * Brings a food to its cutting place and takes slices off it one by one. Ready must finish its
 * move first, as it swaps in the cutting picture and sets IsReady. Chop then queues a flight for
 * the next part, and UpdateGameElement advances the flights: the start of one shrinks the food and
 * lowers its fill, its end raises OnChopped and, for the last part, IsDone. Several slices can fly
 * at once, so _curPart tells which part was taken last, not which has landed.
 */
#include "food/TikoFoodGameChoppable.h"

#include <algorithm>
#include <utility>

#include "core/Configured.h"
#include "platform/render/SpriteRenderer.h"

namespace Tiko::Food {

using Platform::Vec2;

namespace {

constexpr const char* kFill = "_Fill";
// The mask reaches a little above and below the food, so only its width is cut.
constexpr float kMaskHeightMargin = 1.2f;

}  // namespace

// A name that was not set reads as 0, which ApplyFill takes as nothing left to show.
float TikoFoodGameChoppable::FillMaterial::GetFloat(std::string_view name) const {
    auto it = floats.find(name);
    return it != floats.end() ? it->second : 0.0f;
}

void TikoFoodGameChoppable::FillMaterial::SetFloat(std::string_view name, float value) {
    auto it = floats.find(name);
    if (it != floats.end())
        it->second = value;
    else
        floats.emplace(std::string(name), value);
}

void TikoFoodGameChoppable::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    if (matChopping) _matChopping = *matChopping;
    // Slices stay hidden until their own cut starts in OnSliceStart.
    for (Platform::SpriteRenderer* part : parts)
        if (part) part->GetNode().SetActive(false);
}

void TikoFoodGameChoppable::UpdateGameElement(float dt) {
    TikoFoodGameElementBase::UpdateGameElement(dt);
    // Finished slices are taken out first: their callbacks may cut the next one or stop everything.
    std::vector<std::unique_ptr<SliceMove>> finished;
    for (std::size_t i = 0; i < _slices.size();) {
        if (_slices[i]->curve.Update(dt)) {
            // The index moves on only past a slice that stays; after an erase the next one has
            // slid into the same place.
            ++i;
            continue;
        }
        finished.push_back(std::move(_slices[i]));
        _slices.erase(_slices.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (auto& slice : finished) {
        // OnChopped comes before IsDone, so a listener that enables the knife on the first can
        // still have it disabled by the second.
        OnChopped();
        if (slice->isLast && !IsDone.Value()) IsDone.Next(true);
        if (slice->onDone) slice->onDone();
    }
}

void TikoFoodGameChoppable::Ready(Vec2 toPos, float duration, std::function<void()> onDone) {
    Move(toPos, MoveData(duration, [this, onDone = std::move(onDone)] {
             // Without a ready picture the whole one stays and is cut as it is.
             if (readyRenderer) {
                 if (VELTO_CONFIGURED(wholeRenderer)) wholeRenderer->GetNode().SetActive(false);
                 readyRenderer->GetNode().SetActive(true);
             }
             ApplyFill();
             IsReady.Next(true);
             if (onDone) onDone();
         }));
}

// Only queues the cut and returns the slice's renderer, so the caller can aim at it; the food
// changes when the curve starts. Null means that the food cannot be cut now or has no part left.
Platform::SpriteRenderer* TikoFoodGameChoppable::Chop(std::function<void()> onDone) {
    if (!CanChop()) return nullptr;
    const int count = static_cast<int>(parts.size());
    if (_curPart + 1 >= count) return nullptr;
    // Advanced at once rather than on landing, so two quick cuts take different parts.
    ++_curPart;
    Platform::SpriteRenderer* part = parts[static_cast<std::size_t>(_curPart)];
    if (!part) return nullptr;
    // On top of chopOffset, the first of four slices goes 0.4 further in x and the last 0.1.
    const Vec2 from = part->GetNode().Position().XY();
    // The earlier slices fly a little further, so the cut slices lie side by side.
    const Vec2 to = from + chopOffset + Vec2{static_cast<float>(count - _curPart) * 0.1f, 0};
    const Vec2 control = from + (to - from) * 0.1f + moveControlPoint;
    auto slice = std::make_unique<SliceMove>(from, to, control, durationChop, delayChop);
    slice->part = part;
    slice->isLast = _curPart == count - 1;
    slice->onDone = std::move(onDone);
    // The reference stays good for the callbacks: moving the unique_ptr between the lists does not
    // move the object it owns.
    SliceMove& s = *slice;
    s.curve.OnStart += [this, &s] { OnSliceStart(*s.part); };
    s.curve.Cur += [&s](Vec2 p) {
        Platform::Node& node = s.part->GetNode();
        // The curve is flat, so the slice keeps the depth it has.
        const Platform::Vec3 cur = node.Position();
        node.SetPosition({p.x, p.y, cur.z});
    };
    _slices.push_back(std::move(slice));
    return part;
}

void TikoFoodGameChoppable::OnSliceStart(Platform::SpriteRenderer& part) {
    if (Platform::SpriteRenderer* food = ChoppingRenderer()) {
        Platform::Node& node = food->GetNode();
        const Platform::Vec3 s = node.LocalScale();
        node.SetLocalScale(
            {std::max(0.0f, s.x - deltaChoppedScale), std::max(0.0f, s.y - deltaChoppedScale), s.z});
    }
    // With chopUnfillAmount 0.25 a fill of 1 drops to 0.75; the floor at 0 holds when the amounts
    // add up to more than the food.
    _curFill = std::max(0.0f, _curFill - chopUnfillAmount);
    if (_matChopping) _matChopping->SetFloat(kFill, _curFill);
    ApplyFill();
    part.GetNode().SetActive(true);
}

TikoFoodGameChoppable& TikoFoodGameChoppable::ForceDone() {
    // Slices still in flight stop where they are, and neither OnChopped, IsDone nor their onDone
    // follows for them.
    _slices.clear();
    return *this;
}

// The renderer shows the fill through a rectangle mask of its own, cut from the right.
void TikoFoodGameChoppable::ApplyFill() {
    Platform::SpriteRenderer* food = ChoppingRenderer();
    if (!_matChopping || !food || !_matChopping->maskSprite || !food->sprite) return;
    const Platform::Sprite& maskSprite = *_matChopping->maskSprite;
    const Vec2 maskSize = maskSprite.WorldSize();
    // The size is a divisor below, so an empty mask sprite leaves the picture unchanged.
    if (maskSize.x <= 0 || maskSize.y <= 0) return;
    Platform::Node* maskNode = _fillMask.Get();
    // Made at the first use and then reused; as a child of the food's node it shrinks along with
    // the food.
    if (!maskNode) {
        maskNode = &food->GetNode().CreateChild("FillMask");
        maskNode->AddComponent<Platform::SpriteMask>().sprite = _matChopping->maskSprite;
        _fillMask = maskNode->Ref();
        food->maskInteraction = Platform::MaskInteraction::VisibleInsideMask;
    }
    const float fill = std::clamp(_matChopping->GetFloat(kFill), 0.0f, 1.0f);
    const Platform::Rect shown = food->sprite->LocalRect();
    const Platform::Rect mask = maskSprite.LocalRect();
    // Fill 0.5 of a picture 2 wide with a mask 1 wide gives scale 1, so the mask covers half the
    // width.
    const float sx = fill * shown.width / maskSize.x;
    const float sy = kMaskHeightMargin * shown.height / maskSize.y;
    maskNode->SetLocalScale({sx, sy, 1});
    // Lines up the left edges and centres the height. In that example, with both sprites centred
    // on their origin, x is -1 + 0.5 = -0.5 and the mask spans -1 to 0, the left half.
    maskNode->SetLocalPosition({shown.x - mask.x * sx, shown.Center().y - mask.Center().y * sy, 0});
}

}  // namespace Tiko::Food
