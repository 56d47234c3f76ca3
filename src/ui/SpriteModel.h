#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/render/Sprite.h"

namespace Tiko {

/// A sprite with the id it is looked up by.
struct SpriteModel {
    std::string id;
    std::shared_ptr<const Platform::Sprite> sprite;

    SpriteModel() = default;
    SpriteModel(std::string id_, std::shared_ptr<const Platform::Sprite> spr)
        : id(std::move(id_)), sprite(std::move(spr)) {}
};

}  // namespace Tiko
