#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace Platform {

enum class ImageFormat { Png, Jpeg };

/// Turns picture file bytes (downloads, cached downloads) into sprites and back into files. The
/// renderer's backend installs one that makes textures; without one, HeaderImageDecoder is used.
/// Main thread only, like the renderer.
class IImageDecoder {
  public:
    /// Downloaded pictures are outside input: anything claiming a larger side is refused before a
    /// single pixel is allocated.
    static constexpr int kMaxSide = 8192;

    virtual ~IImageDecoder() = default;
    /// A sprite of the PNG or JPEG in `bytes`; nullptr when they hold no picture this decoder reads.
    virtual std::shared_ptr<const Sprite> Decode(std::span<const std::uint8_t> bytes,
                                                 std::string_view name) = 0;
    /// The picture in `bytes` written as a file of `format`; none when that cannot be done.
    virtual std::optional<std::vector<std::uint8_t>> Encode(std::span<const std::uint8_t> bytes,
                                                            ImageFormat format) = 0;
};

/// The installed decoder, or the headless one.
IImageDecoder& GetImageDecoder();
/// nullptr goes back to the headless decoder.
void SetImageDecoder(std::shared_ptr<IImageDecoder> decoder);

}  // namespace Platform
