// Pictures: the header reader of downloads, and the size reader of baked sprites.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "platform/io/HeaderImageDecoder.h"
#include "platform/io/ImageDecoder.h"
#include "platform/io/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Platform::ImageFormat;
    // No Clear is needed between inputs, since each one writes the same single file name.
    static const Fuzz::Scratch scratch;
    const std::span<const std::uint8_t> bytes(data, size);

    const auto header = Platform::HeaderImageDecoder::ReadHeader(bytes);
    if (header) {
        Fuzz::Check(header->width > 0 && header->height > 0 &&
                        header->width <= Platform::IImageDecoder::kMaxSide &&
                        header->height <= Platform::IImageDecoder::kMaxSide,
                    "a picture's size is within the cap");
    }
    const auto sprite = Platform::GetImageDecoder().Decode(bytes, "fuzz");
    // Once this holds, a non-null sprite implies a header, which lets the next check dereference
    // header without testing it.
    Fuzz::Check((sprite != nullptr) == header.has_value(), "what decodes is what has a header");
    if (sprite)
        Fuzz::Check(sprite->width == header->width && sprite->height == header->height, "sizes agree");
    for (const ImageFormat format : {ImageFormat::Png, ImageFormat::Jpeg}) {
        const auto encoded = Platform::GetImageDecoder().Encode(bytes, format);
        // With a PNG header this is true on the first pass and false on the second; with no header
        // it is false on both.
        const bool same = header && header->format == format;
        Fuzz::Check(encoded.has_value() == same, "only a picture of the asked format passes through");
        // The four-iterator form of equal compares lengths as well, so a shortened or extended
        // copy fails too.
        if (encoded)
            Fuzz::Check(std::equal(encoded->begin(), encoded->end(), bytes.begin(), bytes.end()),
                        "passed through unchanged");
    }

    // The name ends in .png whatever the bytes are, so a JPEG input must be turned down for its
    // content, not its extension.
    const auto file = scratch.Path() / "picture.png";
    Fuzz::WriteFile(file, Fuzz::Bytes(data, size));
    int width = 0, height = 0;
    const bool baked = Platform::ReadPngSize(file, width, height);
    const bool png = header && header->format == ImageFormat::Png;
    Fuzz::Check(baked == png, "a baked picture's size is read under the same rules as a download's");
    // A true baked means png was true, so header is present here.
    if (baked) Fuzz::Check(width == header->width && height == header->height, "and the same size");
    return 0;
}
