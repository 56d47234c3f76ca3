/*
 * Builds the tray for the selected food, slides it in and sends its ingredients into the pan. An
 * ingredient let go by the finger and one sent by ForceDone both pass through Send and come back
 * through OnLanded, where the forced flag mutes the effects and events meant for the player's own
 * drops. IsInPan and IsPouring on the ingredients hold the state: an ingredient with neither set
 * is still on the tray. PreInitGameElement must run first, as it fills the list the rest works on.
 */
#include "food/TikoFoodGameFryingPan.h"

#include <algorithm>
#include <utility>

#include "audio/VSfxManager.h"
#include "core/Assert.h"
#include "core/Configured.h"
#include "food/TikoFoodGameController.h"
#include "food/TikoFoodGameFryingIngredBase.h"
#include "food/TikoFoodGameIngredGroup.h"
#include "food/TikoFoodSystem.h"
#include "input/VParticlePool.h"
#include "platform/io/PathJoin.h"

namespace Tiko::Food {

using Platform::Vec2;

namespace {

constexpr float kTraySlide = 0.5f;

}  // namespace

std::vector<TikoFoodGameFryingIngredBase*> TikoFoodGameFryingPan::IngredsInPan() const {
    std::vector<TikoFoodGameFryingIngredBase*> out;
    for (TikoFoodGameFryingIngredBase* i : _ingreds)
        if (i->IsInPan.Value()) out.push_back(i);
    return out;
}

bool TikoFoodGameFryingPan::AllIngredsInPan() const {
    // True for an empty list as well, as when no tray was made.
    return std::all_of(_ingreds.begin(), _ingreds.end(),
                       [](const TikoFoodGameFryingIngredBase* i) { return i->IsInPan.Value(); });
}

void TikoFoodGameFryingPan::PreInitGameElement(TikoFoodGameController& gc) {
    TikoFoodGameElementBase::PreInitGameElement(gc);
    const TikoFoodSystem* system = gc.System();
    const Platform::NodeTemplate* tmpl = nullptr;
    if (system && system->SelectedFood) {
        // A prefix "kitchen/fry" and the food "breakfast" look up "kitchen/fry/breakfast".
        auto it = templates.find(Platform::JoinPath({resourcePrefix, *system->SelectedFood}));
        if (it != templates.end()) tmpl = &it->second;
    }
    Velto::Assert::Present(tmpl, &GetNode(), "the frying pan has no tray for the selected food");
    if (!tmpl) return;
    Platform::Node& tray = tmpl->Instantiate(resourceParent ? *resourceParent : GetNode());
    if (initRawIngredPos) {
        const Platform::Vec3 start = initRawIngredPos->Position();
        // Only x and y come from the start node; the tray keeps its own depth.
        tray.SetPosition({start.x, start.y, tray.Position().z});
    }
    _rawIngredGroup = tray.Ref();
    _ingreds = tray.GetComponentsInChildren<TikoFoodGameFryingIngredBase>(true);
    for (TikoFoodGameFryingIngredBase* ingred : _ingreds) {
        gc.AddObject(*ingred);
        _subscriptions.push_back(ingred->OnFinishDrag += [this, ingred] {
            // The finger may let go of one already on its way (sent by ForceDone meanwhile).
            if (ingred->IsInPan.Value() || ingred->IsPouring.Value()) return;
            Send(*ingred, false);
        });
    }
}

void TikoFoodGameFryingPan::UpdateGameElement(float dt) {
    TikoFoodGameElementBase::UpdateGameElement(dt);
    auto done = _traySlide.Step([dt](TraySlide& s) { return !s.curve.Update(dt); });
    if (done && done->onDone) done->onDone();
}

void TikoFoodGameFryingPan::Send(TikoFoodGameFryingIngredBase& ingred, bool isForced) {
    if (VELTO_CONFIGURED(parentIngred)) parentIngred->AddRenderer(ingred.RendererInPan);
    // Listeners hear of the ingredient before it sets off, while IsPouring is still false.
    if (!isForced) OnIngredAdded(ingred);
    ingred.MoveToPan(*this, [this, isForced] { OnLanded(isForced); });
}

void TikoFoodGameFryingPan::OnLanded(bool isForced) {
    if (!isForced) {
        if (_sfx) _sfx->PlaySound(sfxAddIngred);
        if (_particlePool) _particlePool->Activate(particleAddIngred, GetNode().Position());
    }
    // Each landing checks the whole pan, so ingredients may arrive in any order.
    if (!AllIngredsInPan()) return;
    if (!isForced) OnIngredsDone();
    // Whichever landing completes the pan ends a ForceDone that is waiting, so the last one in
    // need not be one that ForceDone sent.
    if (!_onForceDone) return;
    // Taken out and cleared before the call, so it fires once and the callback finds no wait
    // pending. The optional tells a wait with an empty callback from no wait: the ingredients are
    // hidden in both waiting cases.
    auto onDone = std::move(*_onForceDone);
    _onForceDone.reset();
    for (TikoFoodGameFryingIngredBase* i : _ingreds) i->GetNode().SetActive(false);
    if (onDone) onDone();
}

void TikoFoodGameFryingPan::OnReady(std::function<void()> onDone) {
    Platform::Node* tray = _rawIngredGroup.Get();
    if (!tray) {
        // With no tray to slide, the caller still gets its answer, at once.
        if (onDone) onDone();
        return;
    }
    const Vec2 from = initRawIngredPos ? initRawIngredPos->Position().XY() : tray->Position().XY();
    const Vec2 to{0, 0};
    // From (10,0) the point at 0.9 is (1,0), so the control point is (2,1) and the path bends
    // close to its end.
    const Vec2 control = from + (to - from) * 0.9f + Vec2{1, 1};
    TraySlide& slide = _traySlide.Emplace(from, to, control, kTraySlide);
    slide.onDone = std::move(onDone);
    // The slide holds a reference that can turn null, so a tray destroyed on the way is simply no
    // longer moved.
    Platform::NodeRef ref = tray->Ref();
    slide.curve.Cur += [this, &slide, ref](Vec2 p) {
        Platform::Node* t = ref.Get();
        if (!t || !_traySlide.IsCurrent(slide)) return;
        const Platform::Vec3 cur = t->Position();
        t->SetPosition({p.x, p.y, cur.z});
    };
}

void TikoFoodGameFryingPan::ForceDone(std::function<void()> onDone) {
    std::vector<TikoFoodGameFryingIngredBase*> left;
    for (TikoFoodGameFryingIngredBase* i : _ingreds)
        if (!i->IsInPan.Value() && !i->IsPouring.Value()) left.push_back(i);
    if (left.empty()) return;
    // Stored before the first Send, because a landing looks for it. With one ingredient in the
    // pan, one pouring and one on the tray, only the last is sent, yet the callback waits for
    // both. If the one already pouring by the player's hand lands last, OnIngredsDone is raised as
    // well.
    _onForceDone = std::move(onDone);
    for (TikoFoodGameFryingIngredBase* i : left) Send(*i, true);
}

}  // namespace Tiko::Food
