/*
 * Polls the panel once per frame and turns its state into a log of changes. AfterFrame looks the
 * nodes up afresh, compares the name with the one remembered in _showing, and writes a line when
 * they differ. A frame without a complete announcement clears that memory, so the same name is
 * written again if the panel returns with it.
 */
#include "bot/VerdictTrace.h"

#include <nlohmann/json.hpp>

#include "bot/Sight.h"
#include "core/NodeNames.h"
#include "platform/App.h"
#include "platform/scene/Node.h"

namespace Names = Velto::NodeNames;

namespace Bot {

namespace {

// The verdict panel's new-recipe part: the banner shows only for a recipe not in the book before.
const std::string kNewRecipe = Names::Path({Names::kPopInfo, Names::kNewRecipe});
const std::string kBanner = Names::Path({kNewRecipe, Names::kBanner});
const std::string kName = Names::Path({kNewRecipe, Names::kName});

}  // namespace

std::unique_ptr<VerdictTrace> VerdictTrace::Open(const std::filesystem::path& path, std::string& error) {
    std::FILE* f = std::fopen(path.string().c_str(), "w");
    if (!f) {
        error = "cannot write " + path.string();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<VerdictTrace>(new VerdictTrace(f));
}

VerdictTrace::~VerdictTrace() {
    std::fclose(_file);
}

void VerdictTrace::AfterFrame(Platform::App& app) {
    const Sight sight(app.GetWorld());
    const Platform::Node* banner = sight.Find(kBanner);
    const std::string name = sight.TextOf(kName);
    if (!sight.Shows(kNewRecipe) || !banner || !banner->ActiveSelf() || name.empty()) {
        _showing.clear();
        return;
    }
    // The panel stays up for many frames; this keeps one showing to one line.
    if (name == _showing) return;
    _showing = name;
    const nlohmann::ordered_json line = {{"frame", app.FrameCount()}, {"recipe", name}};
    std::fputs((line.dump() + "\n").c_str(), _file);
    std::fflush(_file);
}

}  // namespace Bot
