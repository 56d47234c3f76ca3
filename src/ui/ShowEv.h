/*
 * Pairs a screen id with the moment of showing it reports, so one listener can tell before from
 * after through the two queries.
 */
#pragma once

#include <string>
#include <utility>

namespace Velto::UI {

enum class ShowState { WillShow = 0, DidShow = 1 };

struct ShowEv {
    std::string ScreenId;
    ShowState State = ShowState::WillShow;

    ShowEv(std::string screenId, ShowState state) : ScreenId(std::move(screenId)), State(state) {}
    bool IsWillShow() const { return State == ShowState::WillShow; }
    bool IsDidShow() const { return State == ShowState::DidShow; }
};

}  // namespace Velto::UI
