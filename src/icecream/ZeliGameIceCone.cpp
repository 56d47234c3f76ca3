/*
 * Turns the player's choices of cone, flavour and topping into what is seen on the cone. The
 * scoops are a fixed set of slots kept bottom to top in _creams; _curCreamIdx counts those filled,
 * and once all are, each new flavour recycles the bottom slot to the top. Stacking is a chain of
 * callbacks moved on by UpdateGameElement, with IsStacking held from the accepted choice to the
 * last landing. Toppings take a separate path: a handler chosen by kind, or else a piece placed on
 * the topping target.
 */
#include "icecream/ZeliGameIceCone.h"

#include <utility>

#include "audio/VSfxManager.h"
#include "core/NodeExt.h"
#include "core/SpriteExt.h"
#include "food/TikoFoodGameToppingTarget.h"
#include "food/TikoFoodGameToppingTargetItem.h"
#include "icecream/Constants.h"
#include "icecream/ZeliCreamLook.h"
#include "icecream/ZeliGameIceCream.h"
#include "platform/io/PathJoin.h"
#include "platform/io/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::IceCream {

namespace {

// Seconds a shaken piece takes from the jar down onto the ice cream.
constexpr float kPieceFall = 0.12f;

// An unset marker counts as the world origin.
Platform::Vec2 Where(const Platform::Node* node) {
    return node ? node->Position().XY() : Platform::Vec2{0, 0};
}

}  // namespace

void ZeliGameIceCone::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    _creams = GetNode().GetComponentsInChildren<ZeliGameIceCream>(true);
    for (ZeliGameIceCream* cream : _creams) cream->GetNode().SetActive(false);
    ApplySortingOrders();
    // Keyed by the part of a topping id before the underscore, as AddTopping looks it up.
    _toppingHandlers[std::string(Constants::ToppingSyrup)] = [this](const ToppingModel& tm) { AddSyrup(tm); };

    _controller = gc.As<ZeliGameController>();
    if (!_controller) return;
    _onCone = _controller->OnSelectCone += [this](const std::string& id) {
        // Without a picture for the id the cone keeps the one it has, but still pulses.
        if (auto spr = GetSprite(resourcePrefixCone, id); spr && srCone) srCone->sprite = std::move(spr);
        Pulse(1);
    };
    _onIceCream = _controller->OnSelectIceCream += [this](const std::string& id) { StackCream(id); };
    _onTopping = _controller->OnSelectTopping += [this](const ToppingModel& tm) { AddTopping(tm); };
}

void ZeliGameIceCone::UpdateGameElement(float dt) {
    TikoFoodGameElementBase::UpdateGameElement(dt);
    // Indexed on purpose: a landing callback can reorder _creams through ReturnRemovedOnTop, which
    // would invalidate iterators.
    for (std::size_t i = 0; i < _creams.size(); ++i) _creams[i]->UpdateCream(dt);
}

std::shared_ptr<const Platform::Sprite> ZeliGameIceCone::GetSprite(const std::string& prefix,
                                                                   const std::string& id) const {
    return Platform::Resources::LoadSprite(Platform::JoinPath({prefix, id}));
}

void ZeliGameIceCone::StackCream(const std::string& id) {
    // A choice made while scoops are still moving is dropped, not queued, since the indices and
    // order are in flux until then.
    if (IsStacking || _creams.empty()) return;
    IsStacking = true;
    const ZeliCreamLook look = ZeliCreamLook::Of(id);
    Scoop scoop{GetSprite(resourcePrefixCream, look.base), nullptr};
    if (!look.swirl.empty()) scoop.swirl = GetSprite(resourcePrefixSwirl, look.swirl);
    // With three slots, the first three flavours fill slots 0, 1 and 2; the fourth finds
    // _curCreamIdx at 3 and goes to CycleStack.
    if (_curCreamIdx < static_cast<int>(_creams.size())) {
        const int idx = _curCreamIdx;
        ++_curCreamIdx;
        AddCream(
            std::move(scoop.cream), Where(startAddPos), idx, idx, [this] { IsStacking = false; },
            std::move(scoop.swirl));
        return;
    }
    CycleStack(std::move(scoop));
}

void ZeliGameIceCone::CycleStack(Scoop scoop) {
    _creams.front()->Remove(Where(removePos), [this, scoop] {
        const int n = static_cast<int>(_creams.size());
        // A single slot has nothing to shift: its scoop comes straight back with the new flavour.
        if (n == 1) {
            ReturnRemovedOnTop(scoop);
            return;
        }
        // Each remaining scoop moves one position down while keeping its index. Only the last
        // shift carries the continuation, so the freed slot is returned once.
        for (int i = 1; i < n; ++i) {
            std::function<void()> onDone;
            if (i == n - 1) onDone = [this, scoop] { ReturnRemovedOnTop(scoop); };
            const Platform::Vec2 from = _creams[static_cast<std::size_t>(i)]->GetNode().Position().XY();
            AddCream(nullptr, from, i, i - 1, std::move(onDone));
        }
    });
}

void ZeliGameIceCone::ReturnRemovedOnTop(const Scoop& scoop) {
    // Slots A, B, C become B, C, A. This must precede AddCream, which finds the slot by index and
    // measures heights from the front scoop. _curCreamIdx stays at the slot count, so the top
    // index is one less.
    ZeliGameIceCream* removed = _creams.front();
    _creams.erase(_creams.begin());
    _creams.push_back(removed);
    // Ordered before it lands too, so the new top scoop never flies in behind the others.
    ApplySortingOrders();
    AddCream(
        scoop.cream, Where(startAddPos), _curCreamIdx - 1, _curCreamIdx - 1,
        [this] {
            ApplySortingOrders();
            IsStacking = false;
        },
        scoop.swirl);
}

void ZeliGameIceCone::ApplySortingOrders() {
    // Steps of two leave a free order between neighbours: from a base of 10, three scoops get 12,
    // 14 and 16.
    for (std::size_t i = 0; i < _creams.size(); ++i)
        _creams[i]->SetSortingOrder(sortingOrderCream + 2 * static_cast<int>(i + 1));
}

void ZeliGameIceCone::AddCream(std::shared_ptr<const Platform::Sprite> spr, Platform::Vec2 fromPos,
                               int creamIdx, int posIdx, std::function<void()> onDone,
                               std::shared_ptr<const Platform::Sprite> swirl) {
    // Returns without running onDone, so a caller that waits for it must pass a valid index.
    if (creamIdx < 0 || creamIdx >= static_cast<int>(_creams.size())) return;
    PlaySfx(sfxAddCream);
    ZeliGameIceCream& slot = *_creams[static_cast<std::size_t>(creamIdx)];
    slot.SetSprite(std::move(spr), std::move(swirl));
    slot.GetNode().SetActive(true);
    const float half = slot.srCream ? Velto::SpriteExt::Height(*slot.srCream) / 2 : 0;
    // Scoops overlap by half their height: with the front at y 1 and a height of 2, positions 0, 1
    // and 2 land at 1, 2 and 3.
    const float height = _creams.front()->GetNode().Position().y + static_cast<float>(posIdx) * half;
    slot.Move(fromPos, {fromPos.x, height}, [this, done = std::move(onDone)] {
        Pulse(1);
        if (done) done();
        PlaySfx(sfxAddedCream);
    });
}

void ZeliGameIceCone::AddTopping(const ToppingModel& tm) {
    // "nuts_2" gives "nuts"; an id without an underscore is its own kind. Kinds with a handler
    // return before the limit below and are not counted.
    const std::string kind = tm.Id.substr(0, tm.Id.find('_'));
    if (auto it = _toppingHandlers.find(kind); it != _toppingHandlers.end()) {
        it->second(tm);
        return;
    }
    if (IsToppingExceeded.Value() || !toppingTarget) return;
    auto sprite = GetSprite(resourcePrefixToppings, tm.Id);
    const float rotation = toppingRotation.GetRand();
    // Stays null when the picture is missing or the point lies outside the target.
    auto* item = sprite && toppingTarget->Contains(tm.Pos)
                     ? toppingTarget->AddTopping(sprite, tm.Pos, rotation)
                     : nullptr;
    if (!item) {
        // Shaken out beside the ice cream, it falls away.
        if (tm.From != tm.Pos) toppingTarget->Spill(std::move(sprite), tm.From, rotation);
        return;
    }
    item->DropFrom(tm.From, kPieceFall);
    ++_toppingCount;
    // With a maximum of 10, the eleventh piece still lands and raises the flag; later ones are
    // turned away above. Spilled pieces don't count.
    if (_toppingCount > maxToppingCount && !IsToppingExceeded.Value()) IsToppingExceeded.Next(true);
}

void ZeliGameIceCone::AddSyrup(const ToppingModel& tm) {
    PlaySfx(sfxAddSyrup);
    std::vector<ZeliGameIceCream*> shown;
    for (ZeliGameIceCream* cream : _creams)
        if (cream->GetNode().ActiveInHierarchy()) shown.push_back(cream);
    // The scoop it was let go on, the top one where two show; beside them, the nearest.
    ZeliGameIceCream* on = nullptr;
    // Only a scoop with a renderer can become the choice here, so comparing sorting orders never
    // meets a null one.
    for (ZeliGameIceCream* cream : shown)
        if (cream->srCream && toppingTarget && toppingTarget->Covers(*cream->srCream, tm.Pos) &&
            (!on || cream->srCream->sortingOrder > on->srCream->sortingOrder))
            on = cream;
    if (!on) on = Velto::ComponentExt::GetNearestDistance(shown, {tm.Pos.x, tm.Pos.y, 0});
    if (on) on->AddSyrup(GetSprite(resourcePrefixToppings, tm.Id), tm.Pos);
}

void ZeliGameIceCone::PlaySfx(const std::string& name) const {
    if (_sfx && !name.empty()) _sfx->PlaySound(name);
}

}  // namespace Tiko::IceCream
