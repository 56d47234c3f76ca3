#include "bot/Hands.h"

#include <algorithm>

namespace Bot {

void Hands::Step(Platform::App& app, float dt) {
    // A gesture that ends this frame hands the frame on to the next one, which touches down at once.
    while (!_sequence.empty() && _sequence.front().Step(app, dt)) {
        _sequence.pop_front();
        dt = 0;
    }
    for (Gesture& g : _alongside) g.Step(app, dt);
    std::erase_if(_alongside, [](const Gesture& g) { return g.Finished(); });
}

void Hands::Release(Platform::App& app) {
    for (Gesture& g : _sequence) g.Cancel(app);
    for (Gesture& g : _alongside) g.Cancel(app);
    _sequence.clear();
    _alongside.clear();
}

}  // namespace Bot
