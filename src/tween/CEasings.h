/*
 * Turns linear progress into eased progress through stateless static functions, so calls can come
 * in any order. GetEasing takes the elapsed fraction from InterpolationBase and hands it to one
 * curve, chosen by the Easing value. Each curve family has In, which starts slowly, Out, which is
 * In turned around so that it ends slowly, and InOut, which plays a half-size In and then a
 * half-size Out. The two halves of InOut must meet at 0.5 when k is 0.5, or the motion would jump
 * midway.
 */
#pragma once

#include <cmath>

#include "tween/Easing.h"
#include "tween/TweenMath.h"

namespace Velto::Tween {

/// The easing curves: each maps a linear progress in [0, 1] to an eased one, 0 to 0 and 1 to 1.
/// All arithmetic is single precision, so the curves give the same numbers on every device.
class CEasings {
  public:
    // In InOut, d runs from 0 to 2 and d = 1 is the seam: k = 0.25 gives d = 0.5 and 0.125, k =
    // 0.75 gives d = 1.5 and 0.875.
    struct Quadratic {
        static float In(float k) { return k * k; }
        static float Out(float k) { return k * (2.0f - k); }
        static float InOut(float k) {
            const float d = k * 2.0f;
            if (d < 1.0f) return 0.5f * d * d;
            return -0.5f * ((d - 1.0f) * (d - 3.0f) - 1.0f);
        }
    };

    struct Cubic {
        static float In(float k) { return k * k * k; }
        // Here u runs from -1 to 0 and an odd power keeps its sign, so the cube is added to 1: k =
        // 0.5 gives 1 - 0.125 = 0.875.
        static float Out(float k) {
            const float u = k - 1.0f;
            return u * u * u + 1.0f;
        }
        static float InOut(float k) {
            const float d = k * 2.0f;
            if (d < 1.0f) return 0.5f * d * d * d;
            const float u = d - 2.0f;
            return 0.5f * (u * u * u + 2.0f);
        }
    };

    struct Quartic {
        static float In(float k) { return k * k * k * k; }
        // An even power loses the sign of u, so it is subtracted from 1, unlike in Cubic and
        // Quintic: k = 0.5 gives 1 - 0.0625 = 0.9375.
        static float Out(float k) {
            const float u = k - 1.0f;
            return 1.0f - u * u * u * u;
        }
        static float InOut(float k) {
            const float d = k * 2.0f;
            if (d < 1.0f) return 0.5f * d * d * d * d;
            const float u = d - 2.0f;
            return -0.5f * (u * u * u * u - 2.0f);
        }
    };

    struct Quintic {
        static float In(float k) { return k * k * k * k * k; }
        static float Out(float k) {
            const float u = k - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        static float InOut(float k) {
            const float d = k * 2.0f;
            if (d < 1.0f) return 0.5f * d * d * d * d * d;
            const float u = d - 2.0f;
            return 0.5f * (u * u * u * u * u + 2.0f);
        }
    };

    struct Sinusoidal {
        static float In(float k) { return 1.0f - std::cos(k * detail::Pi / 2.0f); }
        static float Out(float k) { return std::sin(k * detail::Pi / 2.0f); }
        // Half a cosine wave already eases at both ends, so this InOut needs no branch.
        static float InOut(float k) { return 0.5f * (1.0f - std::cos(k * detail::Pi)); }
    };

    struct Exponential {
        // The power never reaches 0: at k = 0 it is still 2^-10, about 0.001, so the start is
        // returned explicitly. Out has the same gap at k = 1.
        static float In(float k) {
            return detail::Approximately(k, 0.0f) ? 0.0f : std::exp2(10.0f * (k - 1.0f));
        }
        static float Out(float k) {
            return detail::Approximately(k, 1.0f) ? 1.0f : 1.0f - std::exp2(-10.0f * k);
        }
        static float InOut(float k) {
            if (detail::Approximately(k, 0.0f)) return 0.0f;
            if (detail::Approximately(k, 1.0f)) return 1.0f;
            const float d = k * 2.0f;
            if (d < 1.0f) return 0.5f * std::exp2(10.0f * (d - 1.0f));
            return 0.5f * (2.0f - std::exp2(-10.0f * (d - 1.0f)));
        }
    };

    // Progress must stay within [0, 1]; outside it a root can get a negative argument and return
    // NaN. For example, In(0.6) is 1 - 0.8 = 0.2.
    struct Circular {
        static float In(float k) { return 1.0f - std::sqrt(1.0f - k * k); }
        static float Out(float k) {
            const float u = k - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        static float InOut(float k) {
            const float d = k * 2.0f;
            if (d < 1.0f) return -0.5f * (std::sqrt(1.0f - d * d) - 1.0f);
            const float u = d - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
    };

    // A sine with a period of 0.4 under an exponential envelope, so results leave [0, 1]: In(0.8)
    // is about -0.25 and Out(0.2) about 1.25.
    struct Elastic {
        static float In(float k) {
            if (detail::Approximately(k, 0.0f)) return 0.0f;
            if (detail::Approximately(k, 1.0f)) return 1.0f;
            return -std::exp2(10.0f * (k - 1.0f)) * std::sin((k - 1.1f) * (2.0f * detail::Pi) / 0.4f);
        }
        static float Out(float k) {
            if (detail::Approximately(k, 0.0f)) return 0.0f;
            if (detail::Approximately(k, 1.0f)) return 1.0f;
            return std::exp2(-10.0f * k) * std::sin((k - 0.1f) * (2.0f * detail::Pi) / 0.4f) + 1.0f;
        }
        static float InOut(float k) {
            const float d = k * 2.0f;
            // Both halves share this wave; at d = 1 it is -1, which makes each half give 0.5
            // there.
            const float wave = std::sin((d - 1.1f) * (2.0f * detail::Pi) / 0.4f);
            if (d < 1.0f) return -0.5f * std::exp2(10.0f * (d - 1.0f)) * wave;
            return 0.5f * std::exp2(-10.0f * (d - 1.0f)) * wave + 1.0f;
        }
    };

    struct Back {
        // Sets how far the curve pulls back: In dips to about -0.1 near k = 0.42, and Out rises to
        // about 1.1. InterpolationBase passes this on in Time and Percent, while Clamped cuts it
        // off.
        static constexpr float s = 1.70158f;
        // This is s × 1.525. InOut halves its curve, and the larger factor keeps the dip near 0.1
        // after that.
        static constexpr float s2 = 2.5949095f;

        static float In(float k) { return k * k * ((s + 1.0f) * k - s); }
        static float Out(float k) {
            const float u = k - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        static float InOut(float k) {
            const float d = k * 2.0f;
            if (d < 1.0f) return 0.5f * (d * d * ((s2 + 1.0f) * d - s2));
            const float u = d - 2.0f;
            return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
        }
    };

    struct Bounce {
        // Equal to 2.75 squared, so the first arc of Out reaches exactly 1 at k = 1 / 2.75.
        // Changing it alone would break the joins between the arcs.
        static constexpr float Factor = 7.5625f;

        static float In(float k) { return 1.0f - Out(1.0f - k); }
        // Four parabolas that meet at 1, with low points of 0, 0.75, 0.9375 and 0.984375. Each
        // later u is measured from the middle of its arc: k = 0.5 falls in the second, u is about
        // -0.045 and the result about 0.766.
        static float Out(float k) {
            if (k < 1.0f / 2.75f) return Factor * k * k;
            if (k < 2.0f / 2.75f) {
                const float u = k - 1.5f / 2.75f;
                return Factor * u * u + 0.75f;
            }
            if (k < 2.5f / 2.75f) {
                const float u = k - 2.25f / 2.75f;
                return Factor * u * u + 0.9375f;
            }
            const float u = k - 2.625f / 2.75f;
            return Factor * u * u + 0.984375f;
        }
        static float InOut(float k) {
            const float d = k * 2.0f;
            // This is In(d) at half height, written through Out: k = 0.25 gives 0.5 × (1 - 0.766),
            // about 0.117.
            if (k < 0.5f) return 0.5f * (1.0f - Out(1.0f - d));
            return 0.5f * Out(d - 1.0f) + 0.5f;
        }
    };

    /// Eased progress for a linear one. `Linear` and any number outside the table give t back, so
    /// a stale number in a configured timing degrades to a plain motion.
    static float GetEasing(float t, Easing easeType) {
        // Without a default label, compilers can warn when a new Easing value has no case here.
        switch (easeType) {
            case Easing::InQuad:
                return Quadratic::In(t);
            case Easing::OutQuad:
                return Quadratic::Out(t);
            case Easing::InOutQuad:
                return Quadratic::InOut(t);
            case Easing::InCubic:
                return Cubic::In(t);
            case Easing::OutCubic:
                return Cubic::Out(t);
            case Easing::InOutCubic:
                return Cubic::InOut(t);
            case Easing::InQuart:
                return Quartic::In(t);
            case Easing::OutQuart:
                return Quartic::Out(t);
            case Easing::InOutQuart:
                return Quartic::InOut(t);
            case Easing::InExpo:
                return Exponential::In(t);
            case Easing::OutExpo:
                return Exponential::Out(t);
            case Easing::InOutExpo:
                return Exponential::InOut(t);
            case Easing::InCirc:
                return Circular::In(t);
            case Easing::OutCirc:
                return Circular::Out(t);
            case Easing::InOutCirc:
                return Circular::InOut(t);
            case Easing::InQuint:
                return Quintic::In(t);
            case Easing::OutQuint:
                return Quintic::Out(t);
            case Easing::InOutQuint:
                return Quintic::InOut(t);
            case Easing::InBounce:
                return Bounce::In(t);
            case Easing::OutBounce:
                return Bounce::Out(t);
            case Easing::InOutBounce:
                return Bounce::InOut(t);
            case Easing::InBack:
                return Back::In(t);
            case Easing::OutBack:
                return Back::Out(t);
            case Easing::InOutBack:
                return Back::InOut(t);
            case Easing::Linear:
                break;
        }
        return t;
    }
};

}  // namespace Velto::Tween
