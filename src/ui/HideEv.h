/*
 * Pairs a screen id with the moment of hiding it reports, so one listener can tell before from
 * after through the two queries.
 */
#pragma once

#include <string>
#include <utility>

namespace Velto::UI {

enum class HideState { WillHide = 0, DidHide = 1 };

struct HideEv {
    std::string ScreenId;
    HideState State = HideState::WillHide;

    HideEv(std::string screenId, HideState state) : ScreenId(std::move(screenId)), State(state) {}
    bool IsWillHide() const { return State == HideState::WillHide; }
    bool IsDidHide() const { return State == HideState::DidHide; }
};

}  // namespace Velto::UI
