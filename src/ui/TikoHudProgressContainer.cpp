/*
 * Clones one progress button per model and reports when the set is complete. A button's IsComplete
 * raises OnItemComplete first and then, if AllDone holds, IsDone; from then on Fill leaves the
 * buttons alone.
 */
#include "ui/TikoHudProgressContainer.h"

#include "core/NodeExt.h"
#include "core/StringExt.h"
#include "platform/scene/Node.h"
#include "ui/TikoHudProgress.h"

namespace Tiko {

void TikoHudProgressContainer::InitContainer(const std::vector<SpriteModel>& models) {
    for (const SpriteModel& model : models) {
        TikoHudProgress* btn = Velto::NodeExt::Clone<TikoHudProgress>(progressTemplate, GetNode());
        if (!btn) continue;
        btn->InitProgress(model, 0);
        _progressBtns.push_back(btn);
        // The model is captured by copy, because the caller's vector need not outlive the
        // subscription.
        _completeSubs.emplace_back(btn->IsComplete.Subscribe([this, model](bool) {
            OnItemComplete(model);
            if (AllDone()) IsDone.Next(true);
        }));
    }
}

bool TikoHudProgressContainer::Fill(std::string_view id, float amount) {
    if (IsDone.Value()) return true;
    for (TikoHudProgress* btn : _progressBtns)
        if (Velto::StringExt::CompareStandard(btn->Id(), id)) {
            btn->Fill(amount);
            return true;
        }
    return false;
}

void TikoHudProgressContainer::UpdateContainer(float dt) {
    for (TikoHudProgress* btn : _progressBtns) btn->UpdateProgress(dt);
}

// An empty set counts as done, but IsDone is sent only from a button's completion.
bool TikoHudProgressContainer::AllDone() const {
    for (const TikoHudProgress* btn : _progressBtns)
        if (!btn->IsComplete.Value()) return false;
    return true;
}

}  // namespace Tiko
