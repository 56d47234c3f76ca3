#pragma once

#include <vector>

#include "ui/TikoHintDirector.h"

namespace Tiko::IceCream {

class ZeliGameController;
class ZeliGamePageDecorate;
class ZeliGamePageFreezing;
class ZeliGamePageMixing;

/// What the hints of the "Game" scene look at.
struct ZeliGameHintParts {
    ZeliGameController& gc;
    ZeliGamePageMixing* mixing = nullptr;
    ZeliGamePageFreezing* freezing = nullptr;
    ZeliGamePageDecorate* decorate = nullptr;
};

/// Every step of a game a child can be stuck at, in the order they come, each with what shows it is
/// waiting, what to touch and how: the one place that says what the next action is. A step added to
/// a page goes here, or the child gets no hint for it.
std::vector<Tiko::HintStep> ZeliGameHintSteps(const ZeliGameHintParts& parts);

}  // namespace Tiko::IceCream
