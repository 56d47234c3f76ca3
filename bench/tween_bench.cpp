// One frame of many concurrent motions: our interpolations and curved moves, and the same float
// workload with the tweeny library for comparison. Besides time, each benchmark reports the heap
// allocations made while stepping (counted by the global operator new below; expected 0).

#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/base/Math.h"
#include "tween/Easing.h"
#include "tween/InterpolationFloat.h"
#include "tween/Timing.h"
#include "tween/VBezierCurve.h"
#include "tween/VTweenFactory.h"

namespace {
// Counts over the whole process, setup included; RunFrames uses only the difference across a step.
std::uint64_t g_allocations = 0;
}  // namespace

// Kept out of line: inlined into callers, the compiler would pair the free() below with a new-expression
// and warn about a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // The default array form forwards here, so array allocations are counted too. A zero size asks
    // for one byte, because malloc(0) may return null while operator new must return a usable
    // pointer or throw.
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Has to be replaced together with operator new, since the memory comes from malloc and must go
// back through free.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may call this sized form instead of the plain one, so both must release memory the
// same way.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Platform::Vec2;
using namespace Velto::Tween;

constexpr int kCount = 10000;
// Seconds for our motions, whole milliseconds for tweeny. A run of 600 frames therefore covers 10
// s on our side and 9.6 s on tweeny's, both far below the shortest duration of 20 s.
constexpr float kDt = 1.0f / 60.0f;
// The integer type matters: tweeny's step reads an integer as milliseconds but a float as a
// fraction of the whole motion.
constexpr std::int32_t kDtMs = 16;
// Motions are restarted (outside the timed region) after this many frames, well before any of them
// ends, so every measured step advances a running motion.
constexpr int kFramesPerRun = 600;

// 20..40 seconds, spread over the motions.
float DurationOf(int i) {
    // Repeats every 200 motions: motion 0 lasts 20 s, motion 199 lasts 39.9 s and motion 200 is
    // back at 20 s.
    return 20.0f + static_cast<float>(i % 200) * 0.1f;
}

/// Runs `step` once per benchmark iteration (one frame of all motions) and `restart` every
/// kFramesPerRun frames with the timer paused; reports time per motion and allocations per frame.
template <class Step, class Restart>
void RunFrames(benchmark::State& state, Step&& step, Restart&& restart) {
    std::uint64_t stepAllocations = 0;
    int frame = 0;
    for (auto _ : state) {
        // The restart comes before the 600th step, so the first run has 599 steps and later ones
        // 600.
        if (++frame == kFramesPerRun) {
            state.PauseTiming();
            restart();
            frame = 0;
            state.ResumeTiming();
        }
        // Reading the counter right around the step leaves out whatever restart allocates, such as
        // the handlers the curve benchmark adds again.
        const std::uint64_t before = g_allocations;
        step();
        stepAllocations += g_allocations - before;
        // Makes the compiler treat memory as observed here, so a frame's writes are not merged
        // into a later one.
        benchmark::ClobberMemory();
    }
    const double frames = static_cast<double>(state.iterations());
    // The rate is motions per second, and inverting it gives seconds per motion: 1,000 frames in
    // 0.1 s are 10 million motions, or 10 ns each.
    state.counters["per_motion"] =
        benchmark::Counter(frames * kCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(stepAllocations) / frames;
}

void BM_VeltoFloat_OnLerp(benchmark::State& state) {
    std::vector<float> sink(kCount);
    std::vector<InterpolationFloat> tweens;
    // Reserving up front means the vector never moves motions while it is being filled.
    tweens.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        tweens.emplace_back(Timing(DurationOf(i), static_cast<Easing>(i % 25)), 0.0f, 100.0f, true);
        // Holds a reference to sink and a fixed index, so sink must keep its size and outlive the
        // motions; it is declared before them for that reason.
        tweens.back().OnLerp += [&sink, i](float v) { sink[static_cast<std::size_t>(i)] = v; };
    }
    RunFrames(
        state,
        [&] {
            for (auto& t : tweens) t.Run(kDt);
        },
        [&] {
            for (auto& t : tweens) t.Start();
        });
    // Marks the results as used, so the work that produced them cannot be dropped.
    benchmark::DoNotOptimize(sink.data());
}
BENCHMARK(BM_VeltoFloat_OnLerp);

// The same motions as the OnLerp benchmark but with no handler attached, so the two differ in how
// the value is delivered. Lerp is read only when Run returns true; otherwise the slot keeps its
// previous value.
void BM_VeltoFloat_Polled(benchmark::State& state) {
    std::vector<float> sink(kCount);
    std::vector<InterpolationFloat> tweens;
    tweens.reserve(kCount);
    for (int i = 0; i < kCount; ++i)
        tweens.emplace_back(Timing(DurationOf(i), static_cast<Easing>(i % 25)), 0.0f, 100.0f, true);
    RunFrames(
        state,
        [&] {
            for (std::size_t i = 0; i < tweens.size(); ++i)
                if (tweens[i].Run(kDt)) sink[i] = tweens[i].Lerp();
        },
        [&] {
            for (auto& t : tweens) t.Start();
        });
    benchmark::DoNotOptimize(sink.data());
}
BENCHMARK(BM_VeltoFloat_Polled);

// tweeny's curves for our easing numbers, so both libraries run the same mix.
tweeny::tween<float> MakeTweeny(int i) {
    // The longest duration, 39.9 s, becomes 39,900 ms and fits 16 bits; anything above 65,535 ms
    // would not.
    const auto ms = static_cast<std::uint16_t>(DurationOf(i) * 1000.0f);
    auto t = tweeny::from(0.0f).to(100.0f).during(ms);
    // Motion 27 gives 2, quadraticOut, and our side casts the same remainder to Easing. The case
    // order must follow that enum, or the two libraries would run different curves.
    switch (i % 25) {
        case 0:
            t.via(tweeny::easing::linear);
            break;
        case 1:
            t.via(tweeny::easing::quadraticIn);
            break;
        case 2:
            t.via(tweeny::easing::quadraticOut);
            break;
        case 3:
            t.via(tweeny::easing::quadraticInOut);
            break;
        case 4:
            t.via(tweeny::easing::cubicIn);
            break;
        case 5:
            t.via(tweeny::easing::cubicOut);
            break;
        case 6:
            t.via(tweeny::easing::cubicInOut);
            break;
        case 7:
            t.via(tweeny::easing::quarticIn);
            break;
        case 8:
            t.via(tweeny::easing::quarticOut);
            break;
        case 9:
            t.via(tweeny::easing::quarticInOut);
            break;
        case 10:
            t.via(tweeny::easing::exponentialIn);
            break;
        case 11:
            t.via(tweeny::easing::exponentialOut);
            break;
        case 12:
            t.via(tweeny::easing::exponentialInOut);
            break;
        case 13:
            t.via(tweeny::easing::circularIn);
            break;
        case 14:
            t.via(tweeny::easing::circularOut);
            break;
        case 15:
            t.via(tweeny::easing::circularInOut);
            break;
        // The quintic curves come after the circular ones, not after the quartic ones, because the
        // cases follow the easing numbers.
        case 16:
            t.via(tweeny::easing::quinticIn);
            break;
        case 17:
            t.via(tweeny::easing::quinticOut);
            break;
        case 18:
            t.via(tweeny::easing::quinticInOut);
            break;
        case 19:
            t.via(tweeny::easing::bounceIn);
            break;
        case 20:
            t.via(tweeny::easing::bounceOut);
            break;
        case 21:
            t.via(tweeny::easing::bounceInOut);
            break;
        case 22:
            t.via(tweeny::easing::backIn);
            break;
        case 23:
            t.via(tweeny::easing::backOut);
            break;
        // Only remainder 24 reaches this.
        default:
            t.via(tweeny::easing::backInOut);
            break;
    }
    return t;
}

void BM_TweenyFloat_OnStep(benchmark::State& state) {
    std::vector<float> sink(kCount);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        tweens.push_back(MakeTweeny(i));
        // Returning false keeps the callback registered; tweeny removes a step callback that
        // returns true.
        tweens.back().onStep([&sink, i](float v) {
            sink[static_cast<std::size_t>(i)] = v;
            return false;
        });
    }
    RunFrames(
        state,
        [&] {
            for (auto& t : tweens) t.step(kDtMs);
        },
        [&] {
            // The float overload seeks by fraction, so 0.0f is the start of the motion, and true
            // suppresses the seek callbacks.
            for (auto& t : tweens) t.seek(0.0f, true);
        });
    benchmark::DoNotOptimize(sink.data());
}
BENCHMARK(BM_TweenyFloat_OnStep);

void BM_TweenyFloat_Polled(benchmark::State& state) {
    std::vector<float> sink(kCount);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kCount);
    for (int i = 0; i < kCount; ++i) tweens.push_back(MakeTweeny(i));
    RunFrames(
        state,
        [&] {
            // step returns the new value itself, so this variant needs no callback.
            for (std::size_t i = 0; i < tweens.size(); ++i) sink[i] = tweens[i].step(kDtMs);
        },
        [&] {
            for (auto& t : tweens) t.seek(0.0f, true);
        });
    benchmark::DoNotOptimize(sink.data());
}
BENCHMARK(BM_TweenyFloat_Polled);

// x runs from 0 to 96 and y from -20 to 32; motion 120, for example, goes to (23, -6). The two
// remainders together repeat only after 5,141 motions.
Vec2 TargetOf(int i) {
    return {static_cast<float>(i % 97), static_cast<float>(i % 53) - 20.0f};
}

// BezierMove returns an InterpolationFloat, so these moves are run and restarted like the plain
// floats, with a position handed to CurPos instead of a number.
void BM_VeltoBezierMove(benchmark::State& state) {
    std::vector<Vec2> sink(kCount);
    std::vector<InterpolationFloat> moves;
    moves.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        VTweenFactory::BezierMoveOptions o;
        o.From = Vec2(0, 0);
        o.To = TargetOf(i);
        o.Duration = DurationOf(i);
        o.CurPos = [&sink, i](Vec2 p) { sink[static_cast<std::size_t>(i)] = p; };
        // The options are built afresh on each pass, so they can be moved from, callback included.
        moves.push_back(VTweenFactory::BezierMove(std::move(o)));
    }
    RunFrames(
        state,
        [&] {
            for (auto& m : moves) m.Run(kDt);
        },
        [&] {
            for (auto& m : moves) m.Start();
        });
    benchmark::DoNotOptimize(sink.data());
}
BENCHMARK(BM_VeltoBezierMove);

void BM_VeltoBezierCurve(benchmark::State& state) {
    std::vector<Vec2> sink(kCount);
    std::vector<VBezierCurve> curves;
    curves.reserve(kCount);
    // Serves as both first setup and restart: the curves are replaced, not rewound, so their
    // handlers have to be added again. clear keeps the reserved capacity, so refilling does not
    // regrow the vector.
    auto build = [&] {
        curves.clear();
        for (int i = 0; i < kCount; ++i) {
            curves.emplace_back(Vec2(0, 0), TargetOf(i), Vec2(3, 7), DurationOf(i));
            curves.back().Cur += [&sink, i](Vec2 p) { sink[static_cast<std::size_t>(i)] = p; };
        }
    };
    build();
    RunFrames(
        state,
        [&] {
            for (auto& c : curves) c.Update(kDt);
        },
        build);
    benchmark::DoNotOptimize(sink.data());
}
BENCHMARK(BM_VeltoBezierCurve);

}  // namespace
