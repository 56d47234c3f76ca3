#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace Tiko::IceCream {

/// The pictures of the child's ice creams, kept as PNG files in a folder of the data folder
/// ("gallery/creation-000001.png", numbered in the order made). Nothing leaves the device.
///
/// A picture is written as the saves are (temporary file, synced, renamed), so a crash leaves either
/// no picture or a whole one. At most kMaxPictures are kept; adding one more lets the oldest go. A file
/// that is not a whole PNG is never shown: it is kept aside as "<name>.corrupt" for a grown-up to look
/// at.
class ZeliGalleryAlbum {
  public:
    static constexpr int kMaxPictures = 60;
    /// A picture file larger than this is not one of ours.
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{8} << 20;

    /// The album in folder (made when the first picture is added).
    explicit ZeliGalleryAlbum(std::filesystem::path folder) : _folder(std::move(folder)) {}
    /// The album of the app's data folder.
    static ZeliGalleryAlbum OfDataFolder();

    const std::filesystem::path& Folder() const { return _folder; }
    /// Keeps png as the newest picture; the path it went to, or empty when it could not be written.
    std::filesystem::path Add(std::span<const std::uint8_t> png);
    /// The whole pictures, newest first; any other file named as a picture is kept aside on the way.
    std::vector<std::filesystem::path> Pictures();

    /// Whether bytes are a whole PNG: its signature, then chunks whose checksums hold, from the header
    /// to the end chunk, with pixel data and nothing after.
    static bool IsWholePng(std::span<const std::uint8_t> bytes);

  private:
    struct Entry {
        long number;
        std::filesystem::path path;
    };
    /// Files named as pictures, oldest first (not checked).
    std::vector<Entry> Listed() const;
    void KeepAside(const std::filesystem::path& file) const;

    std::filesystem::path _folder;
};

}  // namespace Tiko::IceCream
