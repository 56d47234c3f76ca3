/*
 * Tests the gallery album on real files: the order and limit of its pictures, what it does with
 * damaged ones, and what it refuses to add. The tests write into the album's folder behind its
 * back and then compare names and bytes, so they depend on the exact file names it gives.
 */
#include "icecream/ZeliGalleryAlbum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Tiko::IceCream::ZeliGalleryAlbum;

// A file that can't be opened gives an empty vector, so comparing with real picture bytes fails
// instead of passing by accident.
std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// Real files in a scratch data folder; the pictures are baked PNGs of the game.
class GalleryAlbum : public ::testing::Test {
  protected:
    GalleryAlbum() { Platform::Log::SetEcho(false); }
    ~GalleryAlbum() override { Platform::Log::SetEcho(true); }
    void SetUp() override {
        const char* baked = std::getenv("ICECREAM_ASSETS");
        ASSERT_NE(baked, nullptr) << "run through ctest, which points ICECREAM_ASSETS at the baked assets";
        png = Bytes(fs::path(baked) / "particles" / "star.png");
        other = Bytes(fs::path(baked) / "particles" / "sparkle.png");
        // Guards the other tests: a missing or broken asset stops here and isn't mistaken for a
        // fault of the album.
        ASSERT_TRUE(ZeliGalleryAlbum::IsWholePng(png));
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& p : album.Pictures()) names.push_back(p.filename().string());
        return names;
    }

    TestSupport::ScratchFolder data;
    // Declared after `data`, because its initialiser uses that folder's path.
    ZeliGalleryAlbum album{data.Path() / "gallery"};
    std::vector<std::uint8_t> png, other;
};

TEST_F(GalleryAlbum, PicturesComeNewestFirstAndTheSixtyFirstLetsTheOldestGo) {
    EXPECT_TRUE(album.Pictures().empty());
    // Only the first picture has other bytes, so the check on the last entry proves that the
    // oldest file is listed there with its content intact.
    for (int i = 0; i < 60; ++i) ASSERT_FALSE(album.Add(i == 0 ? other : png).empty()) << i;
    auto names = Names();
    ASSERT_EQ(names.size(), 60u);
    EXPECT_EQ(names.front(), "creation-000060.png");
    EXPECT_EQ(names.back(), "creation-000001.png");
    EXPECT_EQ(Bytes(album.Pictures().back()), other);

    const fs::path newest = album.Add(png);
    EXPECT_EQ(newest.filename(), "creation-000061.png");
    names = Names();
    ASSERT_EQ(names.size(), 60u);
    EXPECT_EQ(names.front(), "creation-000061.png");
    EXPECT_EQ(names.back(), "creation-000002.png");
    EXPECT_FALSE(fs::exists(data.Path() / "gallery" / "creation-000001.png"));
    // Nothing but the pictures is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(data.Path() / "gallery")) ++files;
    EXPECT_EQ(files, 60);
}

TEST_F(GalleryAlbum, ADamagedPictureIsSkippedAndKeptAsideAndAHalfWrittenOneIsNeverShown) {
    ASSERT_FALSE(album.Add(png).empty());
    ASSERT_FALSE(album.Add(png).empty());
    ASSERT_FALSE(album.Add(png).empty());
    const fs::path folder = data.Path() / "gallery";
    // Cut short, as a copy that was interrupted would be, and one byte changed in the middle.
    auto cut = png;
    cut.resize(cut.size() / 2);
    Write(folder / "creation-000002.png", cut);
    auto flipped = png;
    // Flipping a single bit always changes the byte and keeps the length, so a check of size alone
    // would not notice it.
    flipped[flipped.size() / 2] ^= 0x40;
    Write(folder / "creation-000003.png", flipped);
    // A temporary file of a save that never finished.
    Write(folder / "creation-000004.png.tmp", cut);

    // This call to Pictures is what moves the damaged files aside, so it has to come before the
    // checks on the .corrupt files.
    EXPECT_EQ(Names(), std::vector<std::string>{"creation-000001.png"});
    EXPECT_EQ(Bytes(folder / "creation-000002.corrupt"), cut);
    EXPECT_EQ(Bytes(folder / "creation-000003.corrupt"), flipped);
    // The next picture follows the newest whole one.
    EXPECT_EQ(album.Add(png).filename(), "creation-000002.png");
    // Number 2 is free again because the damaged file no longer has that name; the leftover .tmp
    // with number 4 doesn't raise the count.
    EXPECT_EQ(Names().front(), "creation-000002.png");
}

TEST_F(GalleryAlbum, OnlyWholePngsAreKept) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // A whole picture with one extra zero byte: the data has to stop where the PNG ends, not
    // merely contain one.
    auto tail = png;
    tail.push_back(0);
    const Case cases[] = {{"nothing", {}}, {"text", {'h', 'i'}}, {"a byte after the end", tail}};
    for (const Case& c : cases) {
        EXPECT_FALSE(ZeliGalleryAlbum::IsWholePng(c.bytes)) << c.what;
        EXPECT_TRUE(album.Add(c.bytes).empty()) << c.what;
    }
    // A refused picture must not leave an entry behind either.
    EXPECT_TRUE(album.Pictures().empty());
}

}  // namespace
