#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/JsonRecord.h"

namespace Tiko {

/// One line of a chunk.
struct TikoDialogueTextModel {
    std::string text;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"text", &TikoDialogueTextModel::text}};
    }
};

/// Lines shown together in one bubble.
struct TikoDialogueChunkModel {
    std::vector<TikoDialogueTextModel> texts;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"texts", &TikoDialogueChunkModel::texts}};
    }
};

/// One conversation in one language.
struct TikoDialogueModel {
    std::string langId;
    std::vector<TikoDialogueChunkModel> chunks;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"langId", &TikoDialogueModel::langId},
                          Field{"chunks", &TikoDialogueModel::chunks}};
    }
};

/// The authored conversation, once per language.
struct TikoDialogueConfig {
    std::vector<TikoDialogueModel> data;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"data", &TikoDialogueConfig::data}};
    }

    /// Ids compare trimmed and lower-cased; nullptr when the language has no conversation.
    const TikoDialogueModel* GetModelByLanguage(std::string_view langId) const;
};

}  // namespace Tiko
