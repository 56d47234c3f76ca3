#include "core/MathExtensions.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

namespace Velto {
namespace {

std::atomic<bool> g_seeded{false};
std::atomic<std::uint32_t> g_seed{0};

std::mt19937& Engine() {
    thread_local std::mt19937 engine{g_seeded ? g_seed.load() : std::random_device{}()};
    return engine;
}

// Uniform in [0, n), n from 1 to 2^32, from the engine's own 32-bit words, which every standard
// library draws alike for a seed; its distributions differ from one library to another, and a seeded
// game must play the same on the desktop and in the browser.
std::uint64_t Below(std::uint64_t n) {
    constexpr std::uint64_t kWords = 1ull << 32;
    const std::uint64_t limit = kWords - kWords % n;  // the largest multiple of n up to 2^32
    std::uint64_t x = Engine()();
    while (x >= limit) x = Engine()();
    return x % n;
}

// Inclusive on both ends; 64-bit so that the widest int ranges cannot overflow.
int UniformInclusive(std::int64_t lo, std::int64_t hi) {
    return static_cast<int>(lo + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(hi - lo) + 1)));
}

}  // namespace

void MathExtensions::Seed(std::uint32_t seed) {
    g_seed = seed;
    g_seeded = true;
    Engine().seed(seed);
}

int MathExtensions::RandomBetween(int min, int max) {
    const std::int64_t lo = min, hi = max;
    if (lo == hi) return max;
    if (hi < lo) return UniformInclusive(hi, lo - 1);
    if (hi - lo == 1) return UniformInclusive(lo, hi);
    return UniformInclusive(lo, hi - 1);
}

float MathExtensions::Random01() {
    // 24 random bits fill a float's mantissa exactly, so the result can never round up to 1.
    return static_cast<float>(Below(1u << 24)) / static_cast<float>(1u << 24);
}

bool MathExtensions::Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8);
    return std::fabs(b - a) < tolerance;
}

float FloatExt::AngleBetween(float x, float y, float angleOffset) {
    float a = std::atan2(y, x) * 180.0f / 3.14159265358979f + angleOffset;
    // A true modulo: a large negative offset must still land in [0, 360).
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

float FloatExt::Random(float min, float max) {
    if (max < min) std::swap(min, max);
    // u takes 2^24 + 1 evenly spaced values from 0 to 1 inclusive; mixing the ends avoids overflow
    // of (max - min) for huge ranges.
    const float u = static_cast<float>(Below((1u << 24) + 1)) / static_cast<float>(1u << 24);
    const float v = min * (1.0f - u) + max * u;
    return std::clamp(v, min, max);
}

std::string IntExt::SecToReadableTime(int sec) {
    const int m = (sec % 3600) / 60;
    const int s = sec % 60;
    std::string out;
    if (m >= 1) out += std::to_string(m) + "m ";
    if (s > 0) out += std::to_string(s) + "s";
    return out;
}

}  // namespace Velto
