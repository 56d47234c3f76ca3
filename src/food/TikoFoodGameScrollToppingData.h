#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace Tiko::Food {

/// The toppings of one food variant's strip, read from a JSON asset:
/// {"models": [{"sprThumb": "path", "sprContents": ["path", ...]}, ...]}, sprite paths as the resource
/// loader takes them.
struct TikoFoodGameScrollToppingData {
    struct Model {
        /// Shown in the strip.
        std::shared_ptr<const Platform::Sprite> sprThumb;
        /// Placed on the food, one after the other.
        std::vector<std::shared_ptr<const Platform::Sprite>> sprContents;
    };

    std::vector<Model> models;

    /// The asset at path; none when it is missing or not a JSON object. Entries that are not objects
    /// are skipped, and pictures that cannot be found are left out of the contents.
    static std::optional<TikoFoodGameScrollToppingData> Load(std::string_view path);
    /// The same from the asset's text.
    static std::optional<TikoFoodGameScrollToppingData> Parse(std::string_view text);
};

}  // namespace Tiko::Food
