#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/JsonRecord.h"

namespace Tiko {

/// A picture of a promotion: its id and where to fetch it.
struct TikoPromoImageModel {
    std::string id;
    std::string url;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"id", &TikoPromoImageModel::id}, Field{"url", &TikoPromoImageModel::url}};
    }
};

/// One promoted app.
struct TikoPromoModel {
    std::string id;
    std::string title;
    std::string url;
    TikoPromoImageModel icon;
    TikoPromoImageModel thumb;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"id", &TikoPromoModel::id}, Field{"title", &TikoPromoModel::title},
                          Field{"url", &TikoPromoModel::url}, Field{"icon", &TikoPromoModel::icon},
                          Field{"thumb", &TikoPromoModel::thumb}};
    }
};

/// The promotions of one platform or market.
struct TikoPromoPlatformModel {
    std::string id;
    std::vector<TikoPromoModel> items;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"id", &TikoPromoPlatformModel::id},
                          Field{"items", &TikoPromoPlatformModel::items}};
    }
};

/// Settings of one advert slot, for the advertising subsystem (switched off in this game).
struct TikoServerAdModel {
    std::string id;
    int prio = 0;
    bool isDisabled = false;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"id", &TikoServerAdModel::id}, Field{"prio", &TikoServerAdModel::prio},
                          Field{"isDisabled", &TikoServerAdModel::isDisabled}};
    }
};

/// The promotion model the maker's server publishes.
struct TikoServerModel {
    std::vector<TikoPromoPlatformModel> promos;
    std::vector<TikoServerAdModel> ads;

    static constexpr auto Fields() {
        using Velto::Serialization::Field;
        return std::tuple{Field{"promos", &TikoServerModel::promos}, Field{"ads", &TikoServerModel::ads}};
    }
};

}  // namespace Tiko
