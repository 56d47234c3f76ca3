#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Math.h"

namespace Platform {
class EventSystem;
class Node;
class World;
}  // namespace Platform

namespace Bot {

/// How a node looks on screen this frame: where its centre is, how big it is and how opaque.
struct Look {
    Platform::Vec2 centre;
    Platform::Vec2 size;  // the UI rect's or the picture's on-screen size; 0 for a bare node
    float alpha = 1;      // canvas groups and the picture's own colour together
    /// The middle of what it shows, which is its centre unless its pivot is off the middle.
    Platform::Vec2 middle;
    bool operator==(const Look&) const = default;
};

/// What the bot sees of the game: nodes by name, whether they show, where they are on screen in
/// pixels (origin bottom left) and the texts they carry. Nothing it reads is hidden from a player.
class Sight {
  public:
    /// Without an event system every node counts as uncovered.
    explicit Sight(Platform::World& world, const Platform::EventSystem* events = nullptr)
        : _world(world), _events(events) {}

    /// "Name" finds the first node of that name anywhere; "Name/Child/Grandchild" then walks down.
    Platform::Node* Find(std::string_view path) const;
    /// Found and active with all its parents.
    bool Shows(std::string_view path) const;
    /// Shows and its centre falls on the screen.
    bool OnScreen(std::string_view path) const;
    std::optional<Look> LookOf(std::string_view path) const;
    static Look LookOf(const Platform::Node& node);
    /// The screen pixel of the node's centre: UI rects through their canvas, world nodes through the
    /// main camera.
    std::optional<Platform::Vec2> ScreenOf(std::string_view path) const;
    static Platform::Vec2 ScreenOf(const Platform::Node& node);
    /// A world point through the main camera.
    static Platform::Vec2 WorldToScreen(Platform::Vec2 world);
    /// Screen pixels of one world unit through the main camera.
    static float PixelsPerUnit();
    /// A press at this screen point would land on the node or one of its children: nothing drawn
    /// over it takes the touch first.
    bool Uncovered(const Platform::Node& node, Platform::Vec2 at) const;
    bool Uncovered(std::string_view path) const;
    /// A spot a child might touch on what the node shows: drawn from the seed anywhere in the oval
    /// its picture or rect fills (round buttons, jars and scoops fill an oval of their box), where no
    /// other thing drawn over it takes the touch. Its centre when no such spot turns up.
    Platform::Vec2 SpotOn(const Platform::Node& node) const;
    std::optional<Platform::Vec2> SpotOn(std::string_view path) const;
    /// A spot drawn from the seed in the oval of a look, without looking at what covers it.
    static Platform::Vec2 SpotIn(const Look& look);
    /// The text a node shows; empty when it has none.
    std::string TextOf(std::string_view path) const;
    static Platform::Vec2 ScreenSize();

    /// Seconds of play the bot has watched; conditions that wait for stillness measure it.
    double Now() const { return _now; }
    void Advance(float dt) { _now += dt; }

  private:
    Platform::World& _world;
    const Platform::EventSystem* _events;
    double _now = 0;
};

}  // namespace Bot
