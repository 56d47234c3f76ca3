#pragma once

#include <vector>

#include "platform/base/Math.h"

namespace Platform {
class Image;
class Node;
class Text;
}  // namespace Platform
namespace Tiko::IceCream {
class ZeliGameTalkingPanda;
class ZeliPanda;
struct ZeliPandaLine;
}  // namespace Tiko::IceCream

namespace Scenes {

/// The panda's speech bubble, the same in the menu and in the kitchen: the balloon with a picture
/// of what to do on its left and the words on its right, under a node that slides it in and out.
struct PandaBubble {
    Platform::Image& bubble;
    Platform::Image& picture;
    Platform::Text& text;
};
/// `at` is the balloon's centre in its parent (canvas units).
PandaBubble MakePandaBubble(Platform::Node& parent, Platform::Vec2 at);

/// Everything the panda can say, from the shipped "data/panda.json".
std::vector<Tiko::IceCream::ZeliPandaLine> PandaLines();

/// A bubble at `bubbleAt` under `node` and the talking panda that fills it, speaking through `panda`.
Tiko::IceCream::ZeliGameTalkingPanda& AddTalkingPanda(Platform::Node& node, Platform::Vec2 bubbleAt,
                                                      Tiko::IceCream::ZeliPanda& panda);

}  // namespace Scenes
