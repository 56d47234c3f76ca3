#include "audio/AudioClips.h"

#include "platform/io/Resources.h"

namespace Velto::Audio {

std::shared_ptr<const Platform::AudioClip> GetCachedClip(AudioClipMap& clips, std::string_view folder,
                                                         std::string_view name) {
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).append("/").append(name);
    auto clip = Platform::Resources::LoadClip(path);
    clips.emplace(std::string(name), clip);
    return clip;
}

}  // namespace Velto::Audio
