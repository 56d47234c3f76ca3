#pragma once

#include <optional>

#include "platform/io/ImageDecoder.h"

namespace Platform {

/// The headless decoder: it reads a PNG's or JPEG's size from its header and makes a sprite without
/// a texture (nothing is drawn headless anyway). It cannot re-encode pixels, so Encode only passes
/// through bytes that already are a file of the asked format.
class HeaderImageDecoder : public IImageDecoder {
  public:
    struct Header {
        ImageFormat format;
        int width;
        int height;
    };
    /// The format and size of a PNG or JPEG, when the bytes start like one and the size is sane.
    static std::optional<Header> ReadHeader(std::span<const std::uint8_t> bytes);

    std::shared_ptr<const Sprite> Decode(std::span<const std::uint8_t> bytes, std::string_view name) override;
    std::optional<std::vector<std::uint8_t>> Encode(std::span<const std::uint8_t> bytes,
                                                    ImageFormat format) override;
};

}  // namespace Platform
