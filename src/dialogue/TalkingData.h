#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/JsonRecord.h"
#include "dialogue/TalkAnimData.h"

namespace Tiko {

/// One voiced line: the clip shares the id, the tag groups lines that can stand in for each other.
struct TalkingData {
    std::string id;
    std::string tag;
    std::vector<TalkAnimData> anims;

    static constexpr auto Fields() {
        return std::tuple{Velto::Serialization::Field{"id", &TalkingData::id},
                          Velto::Serialization::Field{"tag", &TalkingData::tag},
                          Velto::Serialization::Field{"anims", &TalkingData::anims}};
    }
};

}  // namespace Tiko
