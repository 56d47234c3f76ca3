#pragma once

#include <memory>
#include <tuple>

#include "core/JsonRecord.h"
#include "core/RangeData.h"
#include "platform/render/Sprite.h"

namespace Tiko {

/// One mouth (or face) picture of a talk and how long it stays up.
struct TalkAnimData {
    std::shared_ptr<const Platform::Sprite> sprite;
    Velto::RangeData duration;  // seconds

    static constexpr auto Fields() {
        return std::tuple{Velto::Serialization::Field{"duration", &TalkAnimData::duration}};
    }
};

}  // namespace Tiko
