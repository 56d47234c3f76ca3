#include "bot/Player.h"

#include <cstdio>

#include "platform/App.h"

namespace Bot {

Player::Player(Platform::App& app, std::vector<Stage> stages)
    : _app(app), _sight(app.GetWorld()), _stages(std::move(stages)) {
    BeginStage();
}

std::string Player::CurrentStage() const {
    return _stage < _stages.size() ? _stages[_stage].name : std::string();
}

void Player::BeginStage() {
    _round = 0;
    BeginRound();
}

void Player::BeginRound() {
    _phase = Phase::Waiting;
    _roundStart = _sight.Now();
}

void Player::CompleteRound() {
    const Stage& s = _stages[_stage];
    ++_round;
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
    _failure = "stage '" + s.name + "' did not complete within " + seconds + " s of play (waiting for " +
               waitingFor + ")";
    _failed = true;
    _hands.Release(_app);
}

void Player::BeforeFrame() {
    const float dt = _app.DeltaTime();
    _sight.Advance(dt);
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
            }
        }
        if (_stage < _stages.size() && _stage == stage && _sight.Now() - _roundStart > s.timeLimit) {
            Fail(_phase == Phase::Waiting  ? s.ready.what
                 : _phase == Phase::Acting ? "its gestures to end"
                                           : s.done.what);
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
