/*
 * Runs a chopping board from the first food to the last. PreInitGameElement creates the foods and
 * listens to them, and InitGameElement hooks up the knife. After that PrepNextChop brings a food,
 * each knife release runs Cut, and a food's IsDone runs OnFoodDone, which sends it away and asks
 * for the next one. The first PrepNextChop has to come from outside the class; until then
 * _curChopIdx is -1 and there is no current food.
 */
#include "food/TikoFoodGameChopContainer.h"

#include "audio/VSfxManager.h"
#include "core/Assert.h"
#include "core/Configured.h"
#include "food/TikoFoodGameChoppable.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodGameKnife.h"
#include "food/TikoFoodSystem.h"
#include "input/VParticlePool.h"
#include "platform/io/PathJoin.h"
#include "platform/render/SpriteRenderer.h"

namespace Tiko::Food {

namespace {

// Active within the template itself, whether or not the page around it is shown yet.
bool IsActiveUnder(const Platform::Node& node, const Platform::Node& root) {
    for (const Platform::Node* n = &node; n; n = n->Parent()) {
        if (!n->ActiveSelf()) return false;
        // The root's own flag is checked before stopping here, and its parents are left out.
        if (n == &root) return true;
    }
    return true;
}

}  // namespace

TikoFoodGameChoppable* TikoFoodGameChopContainer::CurChoppable() const {
    if (_curChopIdx < 0 || _curChopIdx >= static_cast<int>(_choppables.size())) return nullptr;
    return _choppables[static_cast<std::size_t>(_curChopIdx)];
}

bool TikoFoodGameChopContainer::CanChop() const {
    return knife && !knife->IsChopping.Value() && !IsDone.Value();
}

void TikoFoodGameChopContainer::PreInitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::PreInitGameElement(gc);
    const TikoFoodSystem* system = gc.System();
    const Platform::NodeTemplate* tmpl = nullptr;
    if (system && system->SelectedFood) {
        // The prefix "kitchen/chop" and the selected food "salad" look up "kitchen/chop/salad".
        auto it = templates.find(Platform::JoinPath({resourcePrefix, *system->SelectedFood}));
        if (it != templates.end()) tmpl = &it->second;
    }
    Velto::Assert::Present(tmpl, &GetNode(), "the chopping board has no foods for the selected food");
    if (!tmpl) return;
    // The foods become siblings of the board, or its children when it has no parent.
    Platform::Node* parent = GetNode().Parent();
    Platform::Node& root = tmpl->Instantiate(parent ? *parent : GetNode());
    _rootChoppableObj = root.Ref();
    for (TikoFoodGameChoppable* food : root.GetComponentsInChildren<TikoFoodGameChoppable>(true)) {
        if (!IsActiveUnder(food->GetNode(), root)) continue;
        _choppables.push_back(food);
        // A landed slice frees the knife for the next cut.
        _subscriptions.push_back(food->OnChopped += [this] {
            if (VELTO_CONFIGURED(knife)) knife->SetDisabled(false);
        });
        _subscriptions.push_back(food->IsDone.Subscribe([this, food](bool done) {
            if (done) OnFoodDone(*food);
        }));
        // Hands the food to the controller with the other game elements, so the board does not
        // update it itself.
        gc.AddObject(*food);
    }
}

void TikoFoodGameChopContainer::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::InitGameElement(gc);
    Velto::Assert::Present(knife, &GetNode(), "the chopping board has no knife");
    VELTO_REQUIRE(knife);
    // Nothing to cut before the first food has come.
    knife->SetDisabled(true);
    _subscriptions.push_back(knife->OnStartDrag += [this] {
        if (CanChop()) knife->ShowTop();
    });
    _subscriptions.push_back(knife->OnFinishDrag += [this] { Cut(); });
}

void TikoFoodGameChopContainer::PrepNextChop() {
    // With three foods, index 2 is the last and the call does nothing; with none, -1 + 1 already
    // reaches the size.
    if (IsDone.Value() || _curChopIdx + 1 >= static_cast<int>(_choppables.size())) return;
    ++_curChopIdx;
    if (VELTO_CONFIGURED(knife)) knife->SetDisabled(false);
    TikoFoodGameChoppable& food = *_choppables[static_cast<std::size_t>(_curChopIdx)];
    const Platform::Vec2 at = chopPos ? chopPos->Position().XY() : GetNode().Position().XY();
    // The puff and the sound wait until the food has arrived; the position is captured by value
    // for that later moment.
    food.Ready(at, durationMoveChop, [this, at] {
        if (_particlePool) _particlePool->Activate(particleReady, {at.x, at.y, 0});
        if (_sfx) _sfx->PlaySound(sfxReady);
    });
}

TikoFoodGameChopContainer& TikoFoodGameChopContainer::ForceDone() {
    if (VELTO_CONFIGURED(knife)) knife->SetDisabled(true);
    const Platform::Vec2 to = donePos ? donePos->Position().XY() : GetNode().Position().XY();
    for (TikoFoodGameChoppable* food : _choppables) {
        // Slices in flight are dropped before the move, so none of them can land later and enable
        // the knife again through OnChopped.
        food->ForceDone();
        food->Move(to, MoveData(durationMoveChop, {}));
    }
    return *this;
}

void TikoFoodGameChopContainer::Cut() {
    if (!CanChop()) return;
    TikoFoodGameChoppable* food = CurChoppable();
    Platform::SpriteRenderer* slice = food ? food->Chop() : nullptr;
    // Without a current food, or when it gives no slice, the knife is not sent to chop.
    if (!slice) return;
    // Taken now because the slice flies off later, while the knife and the puff belong at the
    // place of the cut.
    const Platform::Vec2 p = slice->GetNode().Position().XY();
    TikoFoodGameKnife::ChopOptions options;
    options.OnDone = [this, p] {
        if (_particlePool) _particlePool->Activate(particleChop, {p.x, p.y, 0});
    };
    knife->Chop(p, durationMoveChop, std::move(options));
}

void TikoFoodGameChopContainer::OnFoodDone(TikoFoodGameChoppable& food) {
    // Worked out before the move starts and captured, so the callback does not depend on the index
    // at that time.
    const bool isLast = _curChopIdx >= static_cast<int>(_choppables.size()) - 1;
    // The last slice raised OnChopped just before IsDone and so enabled the knife; it is disabled
    // again while the food leaves.
    if (VELTO_CONFIGURED(knife)) knife->SetDisabled(true);
    const Platform::Vec2 to = donePos ? donePos->Position().XY() : GetNode().Position().XY();
    food.Move(to, MoveData(durationMoveChop, [this, isLast] {
                  if (isLast) {
                      IsDone.Next(true);
                      return;
                  }
                  if (!knife) {
                      PrepNextChop();
                      return;
                  }
                  // The next food is called only once the knife is back, and PrepNextChop then
                  // enables it.
                  knife->MoveBackToInitPos([this] { PrepNextChop(); });
              }));
}

}  // namespace Tiko::Food
