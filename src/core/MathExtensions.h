#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace Velto {

/// Random draws, clamping and float comparison shared by the whole framework. Draws come from the
/// system's entropy unless a run is seeded to repeat (tests, replays of a recorded run).
struct MathExtensions {
    /// Restarts every random draw from seed: this thread's at once, other threads' when they first draw.
    static void Seed(std::uint32_t seed);

    /// min = max gives max; max < min draws from [max, min); a gap of one draws min or max alike;
    /// otherwise draws from [min, max).
    static int RandomBetween(int min, int max);

    /// Works even when lower > upper: values below lower give lower, then anything above upper gives
    /// upper (std::clamp would be undefined there).
    template <class T>
    static constexpr T Clamp(const T& val, const std::type_identity_t<T>& lower,
                             const std::type_identity_t<T>& upper) {
        if (val < lower) return lower;
        if (!(upper < val)) return val;
        return upper;
    }

    /// Uniform in [0, 1).
    static float Random01();

    /// Float equality that tolerates rounding: relative for large values, a few normal floats near 0.
    static bool Approximately(float a, float b);
};

struct FloatExt {
    static constexpr float Half(float v) { return v * 0.5f; }
    /// Direction of (x, y) in degrees plus an offset, always in [0, 360).
    static float AngleBetween(float x, float y, float angleOffset = 0);
    /// Uniform in [min, max], both ends included; the ends may come in either order.
    static float Random(float min, float max);
};

struct IntExt {
    template <class F>
    static void Loop(int n, F&& each) {
        for (int i = 0; i < n; ++i) std::invoke(each, i);
    }
    static constexpr bool IsOdd(int i) { return i % 2 != 0; }
    /// Minutes and seconds for a countdown label ("2m 5s", "2m ", "59s"); whole hours are not shown.
    static std::string SecToReadableTime(int sec);
};

}  // namespace Velto
