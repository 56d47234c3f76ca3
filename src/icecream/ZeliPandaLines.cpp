/*
 * Turns the panda's JSON document into a list of complete lines. A document that cannot be used
 * gives an empty list, while a faulty line costs only itself and the rest are kept in their order.
 */
#include "icecream/ZeliPandaLines.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"

namespace Tiko::IceCream {
namespace {

std::string Field(const nlohmann::json& line, const char* name) {
    const auto it = line.find(name);
    // A field that is absent or not a string, such as a number, reads as empty, so the check for
    // empty covers both.
    return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::vector<ZeliPandaLine> ParsePandaLines(std::string_view json) {
    std::vector<ZeliPandaLine> lines;
    // With false, a syntax error gives a discarded value instead of an exception; that is no
    // object, so it ends in the warning below.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    const auto list = doc.is_object() ? doc.find("lines") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        Platform::Log::Warn("panda: the lines document has no list of lines");
        return lines;
    }
    for (const auto& item : *list) {
        if (!item.is_object()) continue;
        ZeliPandaLine line{
            .key = Field(item, "key"), .picture = Field(item, "picture"), .voice = Field(item, "voice")};
        const auto pose = ZeliPanda::PoseFromName(Field(item, "pose"));
        if (line.key.empty() || line.picture.empty() || line.voice.empty() || !pose) {
            Platform::Log::Warn("panda: the line \"" + line.key + "\" lacks a picture, a voice or a pose");
            continue;
        }
        line.pose = *pose;
        // Steps are optional: without them the line is kept with an empty list.
        if (const auto steps = item.find("steps"); steps != item.end() && steps->is_array())
            for (const auto& step : *steps)
                if (step.is_string()) line.steps.push_back(step.get<std::string>());
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace Tiko::IceCream
