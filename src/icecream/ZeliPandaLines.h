#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "icecream/ZeliPanda.h"

namespace Tiko::IceCream {

/// One thing the panda says: the text's locale key, the picture its bubble shows beside the words,
/// its babble voice (a clip in "audio/sfx") and the pose it takes meanwhile.
struct ZeliPandaLine {
    std::string key;
    std::string picture;
    std::string voice;
    ZeliPandaPose pose = ZeliPandaPose::Point;
    /// The hint steps this line explains: the panda says it when the child is idle at one of them.
    std::vector<std::string> steps;
};

/// Reads {"lines": [{"key": …, "picture": …, "voice": …, "pose": …, "steps": […]}, …]} (the shipped
/// "data/panda.json"). A line without a key, a picture or a voice, or with a pose the panda does not
/// have, is left out with a warning: the panda never says a line a child could not follow without
/// reading.
std::vector<ZeliPandaLine> ParsePandaLines(std::string_view json);

}  // namespace Tiko::IceCream
