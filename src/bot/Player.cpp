#include "bot/Player.h"

#include <algorithm>
#include <cstdio>

#include "bot/MonkeyTour.h"
#include "bot/Stages.h"
#include "core/NodeNames.h"
#include "platform/App.h"

namespace Names = Velto::NodeNames;

namespace Bot {

namespace {

// A place must show this long before the bot goes by it: a page change passes through others.
constexpr double kSteadyPlace = 0.5;
// A stage whose ready has not shown for this long may be given up for a later one of its place
// that shows; for an earlier one, it waits longer.
constexpr double kPickUpLater = 2;
constexpr double kPickUpEarlier = 4;
// Between two taps on the same closing button or on home: the panel takes a moment to go.
constexpr double kTapAgain = 1.5;
// Seconds an overlay may stay open, however often it is tapped, and seconds of play without a round
// completed, before the bot gives up.
constexpr double kOverlayLimit = 30;
constexpr double kNoProgressLimit = 180;

const std::string kHome = Names::Path({Names::kHud, Names::kBtnHome});

}  // namespace

Player::Player(Platform::App& app, std::vector<Stage> stages) : Player(app, Script{std::move(stages), {}}) {}

Player::Player(Platform::App& app, Script script)
    : _app(app), _sight(app.GetWorld(), &app.Events()), _homeLanded(Landed(kHome)) {
    Play(std::move(script));
}

void Player::Play(Script script) {
    _hands.Release(_app);
    _stages = std::move(script.stages);
    _overlays = std::move(script.overlays);
    _stage = 0;
    _failed = false;
    _failure.clear();
    _closing.clear();
    _progress = _sight.Now();
    if (!_stages.empty()) BeginStage();
}

std::string Player::CurrentStage() const {
    return _stage < _stages.size() ? _stages[_stage].name : std::string();
}

void Player::BeginStage() {
    _round = 0;
    _stageStart = _sight.Now();
    if (_stages[_stage].begin) _stages[_stage].begin();
    BeginRound();
}

void Player::BeginRound() {
    _phase = Phase::Waiting;
    _roundStart = _sight.Now();
}

void Player::JumpTo(std::size_t stage) {
    ++_jumps;
    _stage = stage;
    BeginStage();
}

void Player::CompleteRound() {
    const Stage& s = _stages[_stage];
    ++_round;
    _progress = _sight.Now();
    if (!s.shot.empty()) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d-", ++_shots);
        std::string name = number + s.shot;
        if (!s.until.Empty()) {
            name += '-';
            name += std::to_string(_round);
        }
        _shot = name + ".png";
    }
    if (s.until.Empty()) {
        ++_stage;
        if (_stage < _stages.size()) BeginStage();
        return;
    }
    BeginRound();
}

void Player::Fail(const std::string& waitingFor) {
    const Stage& s = _stages[_stage];
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(s.timeLimit));
    GiveUp("stage '" + s.name + "' did not complete within " + seconds + " s of play (waiting for " +
           waitingFor + ")");
}

void Player::GiveUp(std::string failure) {
    // The app holds the game still while the screen stands upright: say so, or the stage named
    // would look broken.
    if (_app.IsUpright()) failure += "; the screen stands upright, and the game waits to be turned sideways";
    _failure = std::move(failure);
    _failed = true;
    _hands.Release(_app);
}

void Player::WatchPlace() {
    const std::string place = PlaceOf(_app);
    if (place == _place) return;
    _place = place;
    _placeSince = _sight.Now();
}

std::string Player::SteadyPlace() const {
    if (_sight.Now() - _placeSince < kSteadyPlace) return {};
    // In a scene with pages, a moment with none showing is a page change.
    if (_place.find('/') == std::string::npos && PlacesOfScene(_app).size() > 1) return {};
    return _place;
}

bool Player::CloseOverlays() {
    const Stage& s = _stages[_stage];
    for (const Overlay& o : _overlays) {
        if (std::find(s.keeps.begin(), s.keeps.end(), o.name) != s.keeps.end() || !o.open(_sight)) continue;
        // Asked every frame while open, so that it watches the button come to rest.
        const bool ready = o.ready(_sight);
        if (_closing != o.name) {
            _closing = o.name;
            _closingSince = _sight.Now();
            _tapped = -1e9;
        }
        if (_sight.Now() - _closingSince > kOverlayLimit) {
            Fail(o.name + " to close");
            return true;
        }
        if (ready && _sight.Now() - _tapped >= kTapAgain) {
            o.close(_sight, _hands);
            _tapped = _sight.Now();
        }
        return true;
    }
    if (!_closing.empty()) {
        // The stage plays its round again from the start: what it waited for may have changed.
        _closing.clear();
        ++_closed;
        BeginRound();
    }
    return false;
}

bool Player::FollowPlace() {
    const Stage& s = _stages[_stage];
    if (s.place.empty()) return false;
    const std::string place = SteadyPlace();
    if (place.empty() || place == s.place) return false;
    const auto sameGame = [&](std::size_t j) { return _stages[j].game == s.game; };
    const auto startsRun = [&](std::size_t j) {
        return _stages[j].place == place &&
               (j == 0 || _stages[j - 1].place != place || _stages[j - 1].game != _stages[j].game);
    };
    // Someone played this step to its end: the next place of the game.
    std::size_t next = _stage;
    while (next < _stages.size() && _stages[next].place == s.place && sameGame(next)) ++next;
    if (next < _stages.size() && sameGame(next) && _stages[next].place == place) return JumpTo(next), true;
    // The child went back (home, restart): this game's earlier steps there.
    for (std::size_t j = _stage; j-- > 0;)
        if (sameGame(j) && startsRun(j)) return JumpTo(j), true;
    // A page further on, or one this game does not play (the other mode was chosen): home, and
    // choose again, where home is offered.
    if (place.starts_with("Game/") && _homeLanded(_sight)) {
        if (_sight.Now() - _tapped >= kTapAgain * 2) {
            TapOn(kHome)(_sight, _hands);
            _tapped = _sight.Now();
        }
        return false;
    }
    for (std::size_t j = _stage + 1; j < _stages.size(); ++j)
        if (startsRun(j) && (sameGame(j) || !place.starts_with("Game/"))) return JumpTo(j), true;
    // The game is further on than a game of the run plays it: the next game that does.
    for (std::size_t j = _stage + 1; j < _stages.size(); ++j)
        if (startsRun(j)) return JumpTo(j), true;
    return false;
}

bool Player::PickUp(double waited) {
    const Stage& s = _stages[_stage];
    // Only time spent at the stage's own place counts: elsewhere, the game has not come to it yet.
    if (s.place.empty() || SteadyPlace() != s.place) return false;
    waited = std::min(waited, _sight.Now() - _placeSince);
    if (waited < kPickUpLater) return false;
    std::size_t first = _stage, last = _stage;
    const auto samePlace = [&](std::size_t j) {
        return _stages[j].place == s.place && _stages[j].game == s.game;
    };
    while (first > 0 && samePlace(first - 1)) --first;
    while (last + 1 < _stages.size() && samePlace(last + 1)) ++last;
    const auto shows = [&](std::size_t j) {
        const Stage& t = _stages[j];
        return t.pickup && !t.ready.Empty() && t.ready(_sight);
    };
    for (std::size_t j = _stage + 1; j <= last; ++j)
        if (shows(j)) return JumpTo(j), true;
    if (waited < kPickUpEarlier) return false;
    for (std::size_t j = first; j < _stage; ++j)
        if (shows(j)) return JumpTo(j), true;
    return false;
}

void Player::BeforeFrame() {
    const float dt = _app.DeltaTime();
    _sight.Advance(dt);
    WatchPlace();
    if (!_failed && _stage < _stages.size() && _sight.Now() - _progress > kNoProgressLimit) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", kNoProgressLimit);
        GiveUp("no stage completed in " + std::string(seconds) + " s of play (the last was '" +
               _stages[_stage].name + "')");
    }
    // Panels left open come first: nothing under them takes a touch.
    if (!_failed && _stage < _stages.size() && !_hands.Busy() && CloseOverlays()) {
        if (_phase != Phase::Waiting) BeginRound();
        _hands.Step(_app, dt);
        return;
    }
    // Several stages may pass in one frame when what they wait for already shows.
    while (!_failed && _stage < _stages.size()) {
        const Stage& s = _stages[_stage];
        const Phase before = _phase;
        const std::size_t stage = _stage;
        if (_phase == Phase::Waiting) {
            const bool over =
                (!s.until.Empty() && s.until(_sight)) || (!s.unless.Empty() && s.unless(_sight));
            if (over) {
                ++_stage;
                if (_stage < _stages.size()) BeginStage();
            } else if (s.ready(_sight)) {
                if (s.act) s.act(_sight, _hands);
                _phase = Phase::Acting;
            } else if (FollowPlace() || PickUp(_sight.Now() - _roundStart)) {
                continue;
            }
        }
        if (_phase == Phase::Acting && !_hands.Busy()) {
            _phase = Phase::Checking;
            _checkStart = _sight.Now();
        }
        if (_phase == Phase::Checking) {
            if (s.done(_sight)) {
                CompleteRound();
            } else if (s.retryAfter > 0 && _sight.Now() - _checkStart >= s.retryAfter) {
                _phase = Phase::Waiting;
            } else if (s.retryAfter <= 0 && !_hands.Busy() &&
                       (FollowPlace() || PickUp(_sight.Now() - _checkStart - kPickUpLater))) {
                // What a waiting stage waits for will not come: someone played past it.
                continue;
            }
        }
        if (_stage < _stages.size() && _stage == stage && _sight.Now() - _roundStart > s.timeLimit) {
            Fail(_phase == Phase::Waiting  ? s.ready.what
                 : _phase == Phase::Acting ? "its gestures to end"
                                           : s.done.what);
            break;
        }
        if (_stage < _stages.size() && _stage == stage && !s.until.Empty() &&
            _sight.Now() - _stageStart > s.roundsLimit) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(s.roundsLimit));
            GiveUp("stage '" + s.name + "' went round " + std::to_string(_round) + " times in " + seconds +
                   " s of play without reaching " + s.until.what);
            break;
        }
        // A picture is kept of the frame it completed on.
        if (_shot || (_phase == before && _stage == stage)) break;
    }
    _hands.Step(_app, dt);
}

std::optional<std::string> Player::TakeShot() {
    auto shot = std::move(_shot);
    _shot.reset();
    return shot;
}

}  // namespace Bot
