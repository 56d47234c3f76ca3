/*
 * Interpolates between two stored ends by a random factor, settling the ends first.
 */
#include "core/RangeData.h"

#include "core/MathExtensions.h"

namespace Velto {

float RangeData::GetRand() {
    if (!_hasClamped) {
        min = MathExtensions::Clamp(min, 0.0f, 1000.0f);
        // Uses the clamped min: (5, 2) becomes (5, 5).
        max = MathExtensions::Clamp(max, min, 1000.0f);
        _hasClamped = true;
    }
    if (MathExtensions::Approximately(max, min)) return max;
    return min + (max - min) * MathExtensions::Random01();
}

}  // namespace Velto
