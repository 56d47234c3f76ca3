#pragma once

#include <cmath>
#include <functional>

#include "core/Event.h"
#include "platform/base/Math.h"

namespace Velto::Tween {

/// A wavy drift: each update takes the current position, moves it along the main direction by
/// `Speed` × dt and offsets it across by a sine wave. The offset is added to the current position
/// every update, not measured from a fixed line.
class VTweenWavy {
  public:
    enum class Direction : int { Horizontal = 0, Vertical = 1 };

    struct Options {
        Direction Dir = Direction::Horizontal;
        float Magnitude = 0.01f;
        float Frequency = 5.0f;
        float Speed = 0.0f;
        /// The current position; without it the drift does nothing.
        std::function<Platform::Vec2()> Pos;
        /// Seconds since the app started, so that drifts made at different times share one wave.
        /// Without it the drift counts the time it has been updated for.
        std::function<float()> Clock;
    };

    explicit VTweenWavy(Options opt)
        : _options(std::move(opt)), _intDirection(static_cast<int>(_options.Dir)) {}

    void Update(float dt) {
        _elapsed += dt;
        if (!_options.Pos) return;
        const Platform::Vec2 p = _options.Pos();
        const float time = _options.Clock ? _options.Clock() : _elapsed;
        const float w = _options.Magnitude * std::sin(time * _options.Frequency);
        const float step = _options.Speed * dt;
        if (_intDirection == static_cast<int>(Direction::Horizontal))
            CurPos(Platform::Vec2(p.x + step, p.y + w));
        else
            CurPos(Platform::Vec2(p.x + w, p.y + step));
    }

    Event<Platform::Vec2> CurPos;

  private:
    Options _options;
    int _intDirection;
    float _elapsed = 0.0f;
};

}  // namespace Velto::Tween
