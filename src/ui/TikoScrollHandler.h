#pragma once

#include <functional>
#include <utility>

#include "core/Event.h"

namespace Tiko {

/// Kinetic scrolling of a single value between two limits: follows a drag, then coasts on after the
/// finger lifts and slows down until it stops or hits a limit. The owner reads and writes the value
/// through the options and calls Update every frame.
class TikoScrollHandler {
  public:
    struct Options {
        float MinLimit = 0;
        float MaxLimit = 0;
        /// Coasting speed per unit of release delta.
        float Velocity = 25;
        /// The value as it is now; without one the value counts as 0.
        std::function<float()> CurValue;
        /// The new value, always within the limits.
        Velto::Event<float> OnScroll;
    };

    explicit TikoScrollHandler(Options options) : _options(std::move(options)) {}

    /// Sends `to` clamped to the limits; true when nothing had to be clamped.
    bool Scroll(float to);
    void AddScroll(float delta) { Scroll(CurValue() + delta); }
    /// A finger went down at pos: coasting stops.
    void OnFocus(float pos);
    /// The value moves with the finger. The very first drag of the handler only records where the
    /// finger is.
    void OnDrag(float pos);
    /// The finger lifted with the last movement as the previous position minus the current one, the
    /// same sense as a drag, so the value coasts on the way it was going.
    void OnUnfocus(float delta);
    void Clear() { _shouldScroll = false; }
    void Update(float dt);

    bool IsScrolling() const { return _shouldScroll; }

  private:
    float CurValue() const { return _options.CurValue ? _options.CurValue() : 0.0f; }

    float _initVelocity = 0;
    float _scrollVelocity = 0;
    int _scrollDirection = 0;
    bool _shouldScroll = false;
    Options _options;
    bool _hasDragged = false;
    float _lastDragPos = 0;
    bool _isFocus = false;
};

}  // namespace Tiko
