/*
 * Folds finite degrees into (-180, 180]: -190 becomes 170 and -180 becomes 180.
 */
#include "core/NodeExt.h"

#include <cmath>

namespace Velto {

float TransformExt::NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace Velto
