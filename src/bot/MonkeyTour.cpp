#include "bot/MonkeyTour.h"

#include <algorithm>
#include <cstdio>

#include "bot/Player.h"
#include "bot/Stages.h"
#include "core/NodeNames.h"
#include "platform/App.h"
#include "platform/scene/Node.h"

namespace Names = Velto::NodeNames;

namespace Bot {

namespace {

// Frames the tour waits, once nobody plays, for a scene change the monkey's taps may have started.
constexpr int kSettleFrames = 120;
// Times the bot plays on, once it has finished, to bring the game to pages the monkey has not seen.
constexpr int kEncores = 2;

// A page is a child of the scene's "Pages" root named "Page…"; its other children (strips, a dragged
// topping) are parts shared by the pages.
bool IsPage(const Platform::Node& n) {
    return n.Name().starts_with(Names::kPage);
}

Platform::Node* PagesOf(Platform::App& app) {
    for (const auto& root : app.GetWorld().Roots())
        if (root->Name() == Names::kPages && !root->IsDestroyed()) return root.get();
    return nullptr;
}

}  // namespace

std::string PlaceOf(Platform::App& app) {
    std::string place = app.Scenes().ActiveScene().name;
    if (Platform::Node* pages = PagesOf(app))
        for (const auto& page : pages->Children())
            if (IsPage(*page) && page->ActiveInHierarchy()) return place + "/" + page->Name();
    return place;
}

std::vector<std::string> PlacesOfScene(Platform::App& app) {
    const std::string scene = app.Scenes().ActiveScene().name;
    Platform::Node* pages = PagesOf(app);
    std::vector<std::string> places;
    if (pages)
        for (const auto& page : pages->Children())
            if (IsPage(*page)) places.push_back(scene + "/" + page->Name());
    if (places.empty()) places.push_back(scene);
    return places;
}

MonkeyTour::MonkeyTour(Platform::App& app, long eventsPerPlace, std::uint32_t seed, Player* bot)
    : _app(app), _monkey(app, seed), _bot(bot), _perPlace(eventsPerPlace) {}

void MonkeyTour::Note(const std::string& place) {
    for (auto& p : PlacesOfScene(_app)) _known.insert(p);
    _known.insert(place.substr(0, place.find('/')));
}

void MonkeyTour::BeforeFrame() {
    if (_over) return;
    const std::string place = PlaceOf(_app);
    Note(place);
    // In a scene with pages, a moment with none showing (a page change) is no place of its own.
    const bool isPlace = PlacesOfScene(_app).size() == 1 || place.find('/') != std::string::npos;
    if (!_monkey.Busy() && isPlace && !_played.contains(place)) {
        _played.insert(place);
        _monkey.Start(_perPlace);
    }
    if (_monkey.Busy()) {
        const long before = _monkey.Sent();
        _monkey.BeforeFrame();
        _events[place] += _monkey.Sent() - before;
        // The bot plays on from here, with a finger left resting beside it.
        if (!_monkey.Busy() && _bot && !_bot->Finished() && !_bot->Failed()) _monkey.Rest();
        _quietFrames = 0;
        return;
    }
    if (_bot && !_bot->Finished() && !_bot->Failed()) {
        _bot->BeforeFrame();
        return;
    }
    if (PlayAgainForMissedPages()) return;
    if (++_quietFrames < kSettleFrames) return;
    _quietFrames = 0;
    if (!LoadNextUnplayedScene()) _over = true;
}

bool MonkeyTour::PlayAgainForMissedPages() {
    if (!_bot || !_bot->Finished() || _encores >= kEncores) return false;
    const bool kitchen = _app.Scenes().ActiveScene().name == "Kitchen";
    for (const std::string& place : Missed()) {
        const auto slash = place.find('/');
        if (slash == std::string::npos || (place.substr(0, slash) == "Kitchen") != kitchen) continue;
        // Two games play both modes, so every page of the game comes up.
        ++_encores;
        _bot->Play(PlayThroughFrom(kitchen ? "Kitchen" : "", 2));
        return true;
    }
    return false;
}

bool MonkeyTour::LoadNextUnplayedScene() {
    auto& scenes = _app.Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        const std::string name = *scenes.NameOf(i);
        const bool played = std::any_of(_played.begin(), _played.end(), [&](const std::string& p) {
            return p == name || p.starts_with(name + "/");
        });
        if (played || _loaded.contains(name)) continue;
        _loaded.insert(name);
        if (!scenes.LoadScene(name)) return false;
        // The bot plays that scene too, once the monkey has been let loose on it.
        if (_bot && _bot->Finished()) _bot->Play(PlayThroughFrom(name, 1));
        return true;
    }
    return false;
}

std::vector<std::string> MonkeyTour::Missed() const {
    std::vector<std::string> missed;
    auto& scenes = _app.Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        const std::string name = *scenes.NameOf(i);
        if (!_known.contains(name)) missed.push_back(name);
    }
    for (const auto& p : _known) {
        // A scene with pages is played page by page.
        const bool hasPages = std::any_of(_known.begin(), _known.end(),
                                          [&](const std::string& q) { return q.starts_with(p + "/"); });
        if (!hasPages && !_played.contains(p)) missed.push_back(p);
    }
    return missed;
}

std::vector<std::string> MonkeyTour::MissedScenes() const {
    auto missed = Missed();
    std::erase_if(missed, [](const std::string& p) { return p.find('/') != std::string::npos; });
    return missed;
}

std::string MonkeyTour::Summary() const {
    std::string s = std::to_string(Sent()) + " events, at most " + std::to_string(MostFingers()) +
                    " fingers down at once:";
    bool first = true;
    for (const auto& [place, n] : _events) {
        s += (first ? " " : ", ") + place + " " + std::to_string(n);
        first = false;
    }
    const auto missed = Missed();
    s += "; not reached:";
    if (missed.empty()) s += " none";
    for (std::size_t i = 0; i < missed.size(); ++i) s += (i ? ", " : " ") + missed[i];
    return s;
}

}  // namespace Bot
