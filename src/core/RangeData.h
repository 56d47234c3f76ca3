#pragma once

#include <tuple>

#include "core/JsonRecord.h"

namespace Velto {

/// A range configured on a component (a duration, a scale, a rotation) from which a value is drawn
/// each time one is needed.
struct RangeData {
    float min = 0;
    float max = 0;

    RangeData() = default;
    explicit RangeData(float def) : min(def), max(def) {}
    RangeData(float min_, float max_) : min(min_), max(max_) {}

    /// The first draw settles the ends for good: both into [0, 1000] and max not below min. Scene
    /// data may hold negative or reversed ranges that would otherwise give nonsense durations.
    float GetRand();

    bool HasClamped() const { return _hasClamped; }

    static constexpr auto Fields() {
        return std::tuple{Serialization::Field{"min", &RangeData::min},
                          Serialization::Field{"max", &RangeData::max}};
    }

  private:
    bool _hasClamped = false;
};

}  // namespace Velto
