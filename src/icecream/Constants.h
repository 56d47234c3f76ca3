#pragma once

#include <string_view>

namespace Tiko::IceCream {

/// The fixed names of the ice-cream game: scenes, common sounds, page ids, modes and topping kinds.
struct Constants {
    static constexpr std::string_view SceneMenu = "Menu";
    static constexpr std::string_view SceneGame = "Game";
    static constexpr std::string_view SfxTap = "tap";
    static constexpr std::string_view SfxShowPopUp = "pop";
    static constexpr std::string_view PageFreezing = "freezing";
    static constexpr std::string_view PageDecorate = "decorate";
    static constexpr std::string_view ModeMake = "make";
    static constexpr std::string_view ModeDecorate = "decorate";
    /// Topping ids read kind, underscore, name; these kinds are routed differently.
    static constexpr std::string_view ToppingSyrup = "syrup";
    static constexpr std::string_view ToppingSprinkle = "sprinkle";
};

}  // namespace Tiko::IceCream
