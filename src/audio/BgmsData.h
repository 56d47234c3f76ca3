#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Velto::Audio {

/// One track of a music set.
struct BgmData {
    /// Clip name inside the music folder.
    std::string name;
    /// Kept with the content; every track plays once per turn of its set.
    int loopCount = 0;
};

/// The music of one scene, or of every scene when global.
struct BgmsData {
    /// Applies to every scene and, once playing, is never replaced.
    bool isGlobal = false;
    std::string sceneName;
    /// Played in order, the whole set over and over.
    std::vector<BgmData> bgms;

    bool Matches(std::string_view name) const { return name == sceneName; }
};

}  // namespace Velto::Audio
