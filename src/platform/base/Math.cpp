/*
 * Parses hex colour text into float components, falling back to white for null, a wrong length or
 * a bad digit.
 */
#include "platform/base/Math.h"

#include <cstring>

namespace Platform {

Color Color::FromHex(const char* hex) {
    if (!hex) return White();
    if (*hex == '#') ++hex;
    const std::size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return White();
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha stays 1 when only six digits are given.
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < n / 2; ++i) {
        const int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return White();
        // For example, "80" gives 8 * 16 + 0 = 128, about 0.502.
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace Platform
