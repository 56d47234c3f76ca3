#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Platform::Sdl {

/// A picture read back as 8-bit RGBA, rows from the top.
struct ImagePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The pixel at (x, y) counted from the top-left corner; {0,0,0,0} outside.
    struct Rgba {
        std::uint8_t r, g, b, a;
    };
    Rgba At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
        const auto i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

/// Reads a PNG; false when it can't.
bool ReadImage(const std::filesystem::path& file, ImagePixels& out);

}  // namespace Platform::Sdl
