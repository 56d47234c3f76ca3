#pragma once

#include <cmath>

#include "core/Event.h"
#include "platform/base/Math.h"

namespace Velto::Tween {

/// A point circling a centre without end. The angle starts at 0 (right of the centre) and grows by
/// `Speed` × dt before each emitted point; a positive speed turns counter-clockwise.
class VTweenCircular {
  public:
    struct Options {
        float Radius = 0.0f;
        /// Radians per second.
        float Speed = 1.0f;
        /// The centre.
        Platform::Vec2 InitPos{0.0f, 0.0f};
    };

    explicit VTweenCircular(const Options& options) : _options(options) {}
    VTweenCircular(Platform::Vec2 initPos, float rad, float speed) : _options{rad, speed, initPos} {}
    VTweenCircular(float rad, float speed) : _options{rad, speed, {0.0f, 0.0f}} {}

    void Update(float dt) {
        _cur += _options.Speed * dt;
        OnLerp(Platform::Vec2(_options.InitPos.x + _options.Radius * std::cos(_cur),
                              _options.InitPos.y + _options.Radius * std::sin(_cur)));
    }

    Event<Platform::Vec2> OnLerp;

  private:
    Options _options;
    float _cur = 0.0f;
};

}  // namespace Velto::Tween
