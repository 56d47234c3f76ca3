/*
 * Stores pictures as numbered files and gives back those that pass a check of their PNG structure.
 * The number in the file name is the only record of order: Listed parses and sorts it, Add
 * continues from the highest and Pictures walks it backwards. Listed goes by name alone, while
 * Pictures reads each file and has KeepAside rename the ones that fail.
 */
#include "icecream/ZeliGalleryAlbum.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/io/Storage.h"

namespace Tiko::IceCream {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "creation-";
constexpr std::string_view kExtension = ".png";

// The CRC-32 that PNG uses, taken a byte at a time through a table built on the first call.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t BigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

/// The number in "creation-<number>.png", or -1 for any other name.
long NumberOf(const std::string& name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return -1;
    const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kExtension.size());
    // Nine digits at most, so std::stol cannot overflow even where long has 32 bits.
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stol(digits);
}

bool ReadSmallFile(const fs::path& file, std::vector<std::uint8_t>& out) {
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link is refused even if it points to a
    // regular file.
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return false;
    const auto size = fs::file_size(file, ec);
    // Checked before the buffer is resized, so an oversized file is never loaded into memory.
    if (ec || size > ZeliGalleryAlbum::kMaxBytes) return false;
    std::ifstream in(file, std::ios::binary);
    out.resize(static_cast<std::size_t>(size));
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)));
}

}  // namespace

ZeliGalleryAlbum ZeliGalleryAlbum::OfDataFolder() {
    return ZeliGalleryAlbum(Platform::PersistentDataPath() / "gallery");
}

bool ZeliGalleryAlbum::IsWholePng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < sizeof kSignature ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return false;
    std::size_t at = sizeof kSignature;
    bool first = true, data = false;
    // 12 is the size of a chunk without its data: length, type and checksum, 4 bytes each. An IHDR
    // with 13 data bytes at offset 8 therefore ends at 33.
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = BigEndian(&bytes[at]);
        // The loop condition keeps this subtraction from wrapping, and the check keeps the reads
        // below inside the buffer.
        if (length > bytes.size() - at - 12) return false;
        // The checksum covers the type and the data but not the length field.
        const auto typeAndData = bytes.subspan(at + 4, 4 + length);
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (Crc32(typeAndData) != BigEndian(&bytes[at + 8 + length])) return false;
        if (first && (type != "IHDR" || length != 13)) return false;
        first = false;
        data = data || type == "IDAT";
        at += 12 + length;
        // The end chunk must finish exactly at the last byte, so trailing bytes make the file
        // fail.
        if (type == "IEND") return data && at == bytes.size();
    }
    return false;
}

std::vector<ZeliGalleryAlbum::Entry> ZeliGalleryAlbum::Listed() const {
    std::vector<Entry> entries;
    std::error_code ec;
    // If the folder cannot be opened, for instance because it does not exist yet, the error code
    // form gives an empty range and so an empty list.
    for (const auto& e : fs::directory_iterator(_folder, ec)) {
        const long n = NumberOf(e.path().filename().string());
        if (n >= 0) entries.push_back({n, e.path()});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.number < b.number; });
    return entries;
}

void ZeliGalleryAlbum::KeepAside(const fs::path& file) const {
    fs::path aside = file;
    // "creation-000007.png" becomes "creation-000007.corrupt", a name NumberOf rejects, so the
    // file no longer counts as a picture. If the rename fails, the next call of Pictures tries
    // again.
    aside.replace_extension(".corrupt");
    std::error_code ec;
    fs::rename(file, aside, ec);
    Platform::Log::Error("Gallery picture " + file.filename().string() + " is not a whole picture; " +
                         (ec ? "it could not be kept aside and is not shown"
                             : "it is kept aside as " + aside.filename().string()));
}

fs::path ZeliGalleryAlbum::Add(std::span<const std::uint8_t> png) {
    if (!IsWholePng(png)) return {};
    std::error_code ec;
    fs::create_directories(_folder, ec);
    const auto entries = Listed();
    // One above the highest number, not the count, since the oldest files get removed: with 5 to
    // 64 listed, the next is 65.
    const long number = entries.empty() ? 1 : entries.back().number + 1;
    char name[48];
    std::snprintf(name, sizeof name, "creation-%06ld.png", number);
    const fs::path file = _folder / name;
    std::string why;
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (!Platform::ReplaceFileAtomically(file, bytes, why)) {
        Platform::Log::Error("Could not keep the picture " + file.filename().string() + " (" + why + ")");
        return {};
    }
    // The oldest go once the new one is safely kept.
    const auto kept = static_cast<long>(entries.size()) + 1 - kMaxPictures;
    // With 60 files listed before the write, 60 + 1 - 60 = 1 goes. With fewer the bound is zero or
    // negative and nothing is removed.
    for (long i = 0; i < kept; ++i) fs::remove(entries[static_cast<std::size_t>(i)].path, ec);
    return file;
}

std::vector<fs::path> ZeliGalleryAlbum::Pictures() {
    std::vector<fs::path> pictures;
    auto entries = Listed();
    std::vector<std::uint8_t> bytes;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (ReadSmallFile(it->path, bytes) && IsWholePng(bytes))
            pictures.push_back(it->path);
        else
            KeepAside(it->path);
    }
    return pictures;
}

}  // namespace Tiko::IceCream
