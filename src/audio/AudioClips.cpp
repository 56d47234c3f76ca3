/*
 * Answers from the caller's map when it can, and otherwise loads the clip and stores the result,
 * null included.
 */
#include "audio/AudioClips.h"

#include "platform/io/PathJoin.h"
#include "platform/io/Resources.h"

namespace Velto::Audio {

std::shared_ptr<const Platform::AudioClip> GetCachedClip(AudioClipMap& clips, std::string_view folder,
                                                         std::string_view name) {
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    auto clip = Platform::Resources::LoadClip(Platform::JoinPath({folder, name}));
    // The key leaves out the folder, so one map must serve one folder.
    clips.emplace(std::string(name), clip);
    return clip;
}

}  // namespace Velto::Audio
