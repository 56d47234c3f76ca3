/*
 * Builds the panda's speech balloon and joins it to the component that talks through it. The
 * balloon is the parent of its picture and text, so moving or hiding its node takes both along.
 * AddTalkingPanda ties the steps together: it makes the balloon, adds the component to the same
 * parent node, and hands it the widgets, the voice and the parsed lines.
 */
#include "scenes/PandaKit.h"

#include "icecream/ZeliGameTalkingPanda.h"
#include "icecream/ZeliPandaLines.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"
#include "scenes/SceneKit.h"

namespace Scenes {
namespace {

using Platform::Vec2;

// --- in the balloon (canvas units from its centre; its body sits above the tail at the bottom left)
constexpr Vec2 kBubbleSize{370, 200};
// Across, the picture covers -166 to -38 and the text -43 to 167, both within the balloon's 185
// either side.
constexpr Vec2 kPicturePos{-102, 14};
constexpr Vec2 kPictureSize{128, 128};
constexpr Vec2 kTextPos{62, 14};
constexpr Vec2 kTextSize{210, 140};
constexpr int kFontSize = 32;

}  // namespace

PandaBubble MakePandaBubble(Platform::Node& parent, Vec2 at) {
    Platform::Image& bubble = MakeImage(
        parent, {.name = "Bubble", .pos = at, .size = kBubbleSize, .anchor = {0, 0}}, "ui/hud/speech_bubble");
    bubble.raycastTarget = false;
    Platform::Image& picture = MakeImage(
        bubble.GetNode(), {.name = "Picture", .pos = kPicturePos, .size = kPictureSize}, "ui/bubble/star");
    picture.raycastTarget = false;
    Platform::Text& text = MakeText(bubble.GetNode(), {.name = "Text", .pos = kTextPos, .size = kTextSize},
                                    "", {.fontSize = kFontSize, .color = Palette::Chocolate});
    return {bubble, picture, text};
}

std::vector<Tiko::IceCream::ZeliPandaLine> PandaLines() {
    // Without the file the error is logged and the list is empty, so the panda is still built but
    // has no lines.
    if (auto text = Platform::Resources::LoadText("data/panda"))
        return Tiko::IceCream::ParsePandaLines(text->text);
    Platform::Log::Error("the panda's lines data/panda.json are missing");
    return {};
}

Tiko::IceCream::ZeliGameTalkingPanda& AddTalkingPanda(Platform::Node& node, Vec2 bubbleAt,
                                                      Tiko::IceCream::ZeliPanda& panda) {
    // `bubble` is a local bundle of references; the addresses taken below are those of the widgets
    // in the tree, so they outlive this call.
    const PandaBubble bubble = MakePandaBubble(node, bubbleAt);
    auto& talking = node.AddComponent<Tiko::IceCream::ZeliGameTalkingPanda>();
    talking.txtDialog = &bubble.text;
    talking.bubble = &bubble.bubble.GetNode();
    talking.imgPicture = &bubble.picture;
    // Kept as a plain pointer, so `panda` must live as long as the component uses it.
    talking.panda = &panda;
    talking.lines = PandaLines();
    return talking;
}

}  // namespace Scenes
