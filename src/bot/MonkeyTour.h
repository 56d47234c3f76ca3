#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bot/Monkey.h"

namespace Platform {
class App;
}

namespace Bot {

class Player;

/// Where the game is, as a player would say it: the scene's name, and in a scene with pages (the
/// children of its "Pages" root) the page showing: "Game/PageMixing".
std::string PlaceOf(Platform::App& app);
/// Every place of the scene loaded now: the scene alone, or the scene with each of its pages.
std::vector<std::string> PlacesOfScene(Platform::App& app);

/// The monkey let loose on every scene and page. It plays its events wherever the game is when it
/// comes to a place it has not played yet; in between, the play-through bot (when there is one)
/// plays on from where the monkey left the game, with one of the monkey's fingers resting on an empty
/// spot, and plays more games while pages it can lead to got no event. Scenes the monkey has not
/// played are then loaded one after another through the scene manager, and the bot plays them too.
class MonkeyTour {
  public:
    MonkeyTour(Platform::App& app, long eventsPerPlace, std::uint32_t seed, Player* bot);

    /// Decides who plays this frame and queues its events. Call once before each frame.
    void BeforeFrame();
    /// The monkey has played every place it could reach and the bot (if any) is over.
    bool Over() const { return _over; }
    /// Lifts every finger; call before the last frame.
    void LiftAll() { _monkey.LiftAll(); }

    long Sent() const { return _monkey.Sent(); }
    int MostFingers() const { return _monkey.MostFingers(); }
    /// Events played by place, each counted where the game was when it was sent.
    const std::map<std::string, long>& EventsByPlace() const { return _events; }
    /// Places the game has (registered scenes, pages of the scenes seen) that got no event.
    std::vector<std::string> Missed() const;
    /// Registered scenes the monkey never came to (an upright screen holds the game on its first).
    std::vector<std::string> MissedScenes() const;
    /// One line saying what was played where.
    std::string Summary() const;

  private:
    void Note(const std::string& place);
    bool LoadNextUnplayedScene();
    /// Once the bot has finished, it plays on when pages of the scene it plays got no event.
    bool PlayAgainForMissedPages();

    Platform::App& _app;
    Monkey _monkey;
    Player* _bot;
    long _perPlace;
    std::set<std::string> _played;  // places the monkey has been let loose on
    std::set<std::string> _known;   // places the game has, as far as seen
    std::set<std::string> _loaded;  // scenes the tour loaded itself
    std::map<std::string, long> _events;
    int _quietFrames = 0;
    int _loadWait = 0;
    int _encores = 0;
    bool _over = false;
};

}  // namespace Bot
