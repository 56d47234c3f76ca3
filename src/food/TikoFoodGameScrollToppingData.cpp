/*
 * Turns the JSON of a topping strip into models holding loaded sprites. Load fetches the text and
 * hands it to Parse, which walks the models array and resolves paths through SpriteAt. A root that
 * is not an object gives no data at all, while a missing or mistyped part below it only leaves
 * that part empty.
 */
#include "food/TikoFoodGameScrollToppingData.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/io/Resources.h"

namespace Tiko::Food {

namespace {

std::shared_ptr<const Platform::Sprite> SpriteAt(const nlohmann::json& path) {
    if (!path.is_string()) return nullptr;
    return Platform::Resources::LoadSprite(path.get_ref<const std::string&>());
}

}  // namespace

std::optional<TikoFoodGameScrollToppingData> TikoFoodGameScrollToppingData::Load(std::string_view path) {
    const auto text = Platform::Resources::LoadText(path);
    if (!text) return std::nullopt;
    return Parse(text->text);
}

std::optional<TikoFoodGameScrollToppingData> TikoFoodGameScrollToppingData::Parse(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the next check covers syntax errors too.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    TikoFoodGameScrollToppingData data;
    const auto models = json.find("models");
    if (models == json.end() || !models->is_array()) return data;
    for (const auto& entry : *models) {
        if (!entry.is_object()) continue;
        Model model;
        if (const auto thumb = entry.find("sprThumb"); thumb != entry.end())
            model.sprThumb = SpriteAt(*thumb);
        if (const auto contents = entry.find("sprContents"); contents != entry.end() && contents->is_array())
            for (const auto& c : *contents)
                if (auto sprite = SpriteAt(c)) model.sprContents.push_back(std::move(sprite));
        // A model is kept even without a thumbnail or contents: [{}, 5, {}] gives two empty
        // models.
        data.models.push_back(std::move(model));
    }
    return data;
}

}  // namespace Tiko::Food
