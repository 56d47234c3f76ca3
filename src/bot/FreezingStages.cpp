#include <string>

#include "bot/Sight.h"
#include "bot/Stages.h"
#include "core/NodeNames.h"

namespace Names = Velto::NodeNames;

namespace Bot {

namespace {

// --- the machine
const std::string kSwitch =
    Names::Path({Names::kPageFreezing, Names::kIceMachine, Names::kBody, Names::kSwitch});
const std::string kLampsOn =
    Names::Path({Names::kPageFreezing, Names::kIceMachine, Names::kBody, Names::kLampsOn});

// --- the verdict panel
const std::string kPanel = Names::kPopInfo;
const std::string kBadge = Names::Path({Names::kPopInfo, Names::kStatus});
const std::string kOk = Names::Path({Names::kPopInfo, Names::kBtnOk});

const std::string kDecorate = Names::Path({Names::kPages, Names::kPageDecorate});
const std::string kCover = Names::kTransition;

}  // namespace

void AddFreezingStages(std::vector<Stage>& stages, const GamePlan& plan) {
    // The page's picture once the machine has slid in, before the switch-on stage would take over.
    stages.push_back({.name = Named(plan, "freezing"), .done = Landed(kSwitch, 0.1f), .shot = "freezing"});
    // The machine slides in and settles before its switch takes a tap; the lamps light when it does.
    stages.push_back({.name = Named(plan, "switch-on"),
                      .ready = Landed(kSwitch) && !Shows(kLampsOn),
                      .act = TapOn(kSwitch),
                      .done = Shows(kLampsOn),
                      .retryAfter = 2});
    // Four turns of the drum, the panel, the meter; the badge then rests in the middle.
    stages.push_back({.name = Named(plan, "verdict"), .done = Settled(kBadge), .shot = "verdict"});
    if (!plan.toDecorating) return;
    // A recipe ends in its name and OK; without one the panel leaves by itself.
    stages.push_back(
        {.name = Named(plan, "recipe"), .ready = Settled(kOk), .unless = Gone(kPanel), .shot = "recipe"});
    stages.push_back({.name = Named(plan, "ok"),
                      .ready = Landed(kOk),
                      .act = TapOn(kOk),
                      .done = Gone(kPanel),
                      .unless = Gone(kPanel),
                      .retryAfter = 2});
    stages.push_back(
        {.name = Named(plan, "decorate"), .done = Shows(kDecorate) && Gone(kCover), .shot = "decorate"});
}

}  // namespace Bot
