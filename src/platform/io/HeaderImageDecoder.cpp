/*
 * Reads picture sizes straight from PNG and JPEG headers without decoding a pixel. ReadHeader
 * tries the PNG layout first and falls back to walking JPEG segments; Decode and Encode both rest
 * on its answer, so bytes it refuses yield no sprite and no file. The byte readers do no bounds
 * checks, which leaves their callers to prove the length first.
 */
#include "platform/io/HeaderImageDecoder.h"

#include <algorithm>
#include <cstddef>

namespace Platform {
namespace {

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}
std::uint32_t Be16(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 8) | std::uint32_t{b[at + 1]};
}

// Compared while still unsigned, so a stored 0xFFFFFFFF is refused here and cannot turn into a
// negative int in the casts that follow.
bool SaneSize(std::uint32_t w, std::uint32_t h) {
    constexpr auto max = static_cast<std::uint32_t>(IImageDecoder::kMaxSide);
    return w > 0 && h > 0 && w <= max && h <= max;
}

std::optional<HeaderImageDecoder::Header> ReadPng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr std::uint8_t kIhdr[4] = {'I', 'H', 'D', 'R'};
    // 24 bytes cover the 8-byte signature, the chunk's length and type (4 each), then the width at
    // 16 and the height at 20.
    if (b.size() < 24 || !std::equal(kSignature, kSignature + 8, b.begin())) return std::nullopt;
    if (Be32(b, 8) != 13 || !std::equal(kIhdr, kIhdr + 4, b.begin() + 12)) return std::nullopt;
    const std::uint32_t w = Be32(b, 16), h = Be32(b, 20);
    if (!SaneSize(w, h)) return std::nullopt;
    return HeaderImageDecoder::Header{ImageFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

bool IsStartOfFrame(std::uint8_t marker) {
    // Every SOFn except the DHT (C4), JPG (C8) and DAC (CC) markers that share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments up to the first frame header, which holds the size.
std::optional<HeaderImageDecoder::Header> ReadJpeg(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 1 < b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes
        if (at >= b.size()) return std::nullopt;
        const std::uint8_t marker = b[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;           // no length
        if (marker == 0xD9 || marker == 0xDA || marker == 0x00) return std::nullopt;  // no frame before data
        if (at + 2 > b.size()) return std::nullopt;
        const std::uint32_t length = Be16(b, at);
        // The length counts its own two bytes, so less than 2 is malformed; the segment must also
        // end inside the buffer.
        if (length < 2 || at + length > b.size()) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Two length bytes, one of precision, two of height and two of width make 7; height
            // comes before width, at offsets 3 and 5.
            if (length < 7) return std::nullopt;
            const std::uint32_t h = Be16(b, at + 3), w = Be16(b, at + 5);
            if (!SaneSize(w, h)) return std::nullopt;
            return HeaderImageDecoder::Header{ImageFormat::Jpeg, static_cast<int>(w), static_cast<int>(h)};
        }
        // The index still points at the length field, so a length of 16 moves it 16 bytes on, to
        // the next marker's 0xFF.
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<HeaderImageDecoder::Header> HeaderImageDecoder::ReadHeader(
    std::span<const std::uint8_t> bytes) {
    if (auto png = ReadPng(bytes)) return png;
    return ReadJpeg(bytes);
}

std::shared_ptr<const Sprite> HeaderImageDecoder::Decode(std::span<const std::uint8_t> bytes,
                                                         std::string_view name) {
    const auto header = ReadHeader(bytes);
    if (!header) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(name);
    sprite->width = header->width;
    sprite->height = header->height;
    return sprite;
}

std::optional<std::vector<std::uint8_t>> HeaderImageDecoder::Encode(std::span<const std::uint8_t> bytes,
                                                                    ImageFormat format) {
    const auto header = ReadHeader(bytes);
    // A PNG asked for as JPEG gives nothing, since there are no decoded pixels here to convert.
    if (!header || header->format != format) return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace Platform
