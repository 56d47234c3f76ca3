#pragma once

#include <cstdint>
#include <string>

namespace TestSupport {

namespace detail {
inline void Be32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}
inline void Be16(std::string& out, std::uint32_t v) {
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}
}  // namespace detail

/// The start of a PNG file of that size: signature, header chunk and the end chunk (no pixel data;
/// the headless decoder reads sizes only).
inline std::string PngBytes(std::uint32_t width, std::uint32_t height) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    detail::Be32(out, 13);
    out += "IHDR";
    detail::Be32(out, width);
    detail::Be32(out, height);
    out += std::string("\x08\x06\x00\x00\x00", 5);
    detail::Be32(out, 0);  // checksum, not checked headless
    detail::Be32(out, 0);
    out += "IEND";
    detail::Be32(out, 0);
    return out;
}

/// A JPEG file's markers up to its frame header: start, an application segment, the frame, the end.
inline std::string JpegBytes(std::uint32_t width, std::uint32_t height) {
    std::string out("\xFF\xD8", 2);
    out += std::string("\xFF\xE0", 2);
    detail::Be16(out, 16);
    out += std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14);
    out += std::string("\xFF\xC0", 2);
    detail::Be16(out, 17);
    out += '\x08';
    detail::Be16(out, height);
    detail::Be16(out, width);
    out += '\x03';
    out += std::string("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9);
    out += std::string("\xFF\xD9", 2);
    return out;
}

}  // namespace TestSupport
