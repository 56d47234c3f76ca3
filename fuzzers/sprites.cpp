// The sprite index of the baked assets: every sprite that loads has a size that can be drawn.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/io/Resources.h"

namespace {

// The sign and finiteness of ppu are tested before it divides. A tiny positive value can still
// fail: 8192 / 1e-35 is about 8.2e38, beyond the float maximum of about 3.4e38, so the quotient is
// infinite.
bool Drawable(const Platform::Sprite& sprite) {
    const float ppu = sprite.pixelsPerUnit;
    return std::isfinite(ppu) && ppu > 0 && std::isfinite(sprite.width / ppu) &&
           std::isfinite(sprite.height / ppu) && std::isfinite(sprite.pivot.x) &&
           std::isfinite(sprite.pivot.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::Scratch scratch;
    scratch.Clear();
    const std::string text = Fuzz::Bytes(data, size);
    Fuzz::WriteFile(scratch.Path() / "sprites.json", text);
    Platform::Resources::SetRoot(scratch.Path());
    // Pictures of a fixed size, without files: the index is what is under test.
    Platform::Resources::SetTextureLoader([](const std::filesystem::path&, int& w, int& h) {
        // A very wide side makes small pixelsPerUnit values overflow in Drawable.
        w = 8192;
        h = 1;
        // The pointer is non-null and holds the int 0, so the load counts as successful.
        return std::make_shared<int>(0);
    });

    std::vector<std::string> names = {"not/in/the/index"};
    // With exceptions off, malformed text gives a discarded value, for which is_object is false.
    const auto index = nlohmann::json::parse(text, nullptr, false);
    // The cap counts the name already in the list, so at most 63 come from the index.
    if (index.is_object())
        for (const auto& [name, entry] : index.items())
            if (names.size() < 64) names.push_back(name);
    for (const std::string& name : names) {
        const auto sprite = Platform::Resources::LoadSprite(name);
        if (sprite) Fuzz::Check(Drawable(*sprite), "a sprite that loads can be drawn");
    }
    const auto plain = Platform::Resources::LoadSprite("not/in/the/index");
    Fuzz::Check(
        !index.is_object() || index.contains("not/in/the/index") || (plain && plain->pixelsPerUnit == 128.0f),
        "a sprite the index does not name keeps the defaults");
    // The loader is set through a static call, so it is taken out again before returning.
    Platform::Resources::SetTextureLoader(nullptr);
    return 0;
}
