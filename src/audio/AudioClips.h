#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/Audio.h"

namespace Velto::Audio {

/// Lets clip maps be searched with a string_view, so playing "tap" every frame builds no string.
struct ClipNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
};

/// Clips by name. An entry may hold no clip: that name was looked for and is missing.
using AudioClipMap = std::unordered_map<std::string, std::shared_ptr<const Platform::AudioClip>, ClipNameHash,
                                        std::equal_to<>>;

/// The clip folder/name, loaded on its first request and kept. A missing clip is remembered as well,
/// so the disk is searched once per name however often the game asks for it.
std::shared_ptr<const Platform::AudioClip> GetCachedClip(AudioClipMap& clips, std::string_view folder,
                                                         std::string_view name);

}  // namespace Velto::Audio
