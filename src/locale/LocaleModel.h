#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/JsonRecord.h"

namespace Velto {

/// One text of a language: the key the game asks for and what the player reads.
struct LocaleTextModel {
    std::string key;
    std::string value;

    static constexpr auto Fields() {
        using Serialization::Field;
        return std::tuple{Field{"key", &LocaleTextModel::key}, Field{"value", &LocaleTextModel::value}};
    }
};

/// One locale file: {"lang": "en", "texts": [{"key": "tap_to_eat", "value": "Tap to eat!"}, ...]}.
struct LocaleModel {
    std::string lang;
    std::vector<LocaleTextModel> texts;

    LocaleModel() = default;
    explicit LocaleModel(std::string lang) : lang(std::move(lang)) {}

    static constexpr auto Fields() {
        using Serialization::Field;
        return std::tuple{Field{"lang", &LocaleModel::lang}, Field{"texts", &LocaleModel::texts}};
    }
};

}  // namespace Velto
