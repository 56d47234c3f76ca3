/*
 * Checks the PNG reader and writer against independent references. Baked pictures are decoded both
 * by the code under test and by SDL_image and compared texel by texel, and a decode that shrinks
 * as it goes is held against decoding first and shrinking after. Small made-up surfaces go through
 * a save and a load, and cut, altered or foreign files must yield null. The tests over baked art
 * fail rather than skip when ICECREAM_ASSETS is not set, while the others write what they need
 * into a scratch folder.
 */
#include "platform/sdl/SdlPng.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/SdlTexture.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace Platform;

namespace {

// Lets a unique_ptr own a surface, so that an ASSERT that leaves a test early still frees what was
// loaded.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An empty path stands for an unset variable; callers test for it before they build file names on
// it.
fs::path BakedAssets() {
    const char* dir = std::getenv("ICECREAM_ASSETS");
    return dir ? fs::path(dir) : fs::path();
}

// A root that is unset or not a directory gives an empty list instead of an exception, so the
// caller fails on its own count check with a readable message.
std::vector<fs::path> BakedPictures() {
    std::vector<fs::path> out;
    const fs::path root = BakedAssets();
    if (root.empty() || !fs::is_directory(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".png") out.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes every run visit the files in the same
    // sequence.
    std::sort(out.begin(), out.end());
    return out;
}

// How many texels of two BGRA surfaces differ; the colour of a texel nobody can see (alpha 0) is not
// part of the picture and is left out.
long Differences(const SDL_Surface& a, const SDL_Surface& b) {
    // Both surfaces must be four bytes per texel with alpha last, and b at least as large as a,
    // since the loops take their bounds from a. Rows are found through each surface's own pitch
    // because the two may be padded differently.
    long n = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* p = static_cast<const std::uint8_t*>(a.pixels) + static_cast<std::ptrdiff_t>(y) * a.pitch;
        const auto* q = static_cast<const std::uint8_t*>(b.pixels) + static_cast<std::ptrdiff_t>(y) * b.pitch;
        for (int x = 0; x < a.w; ++x, p += 4, q += 4)
            if (p[3] != q[3] || (p[3] != 0 && std::memcmp(p, q, 3) != 0)) ++n;
    }
    return n;
}

// Every baked picture reads back exactly as the general image library read it: palettes, grey, RGB
// without alpha and RGBA alike.
TEST(SdlPng, EveryBakedPictureDecodesToTheSamePixelsAsTheImageLibrary) {
    const auto files = BakedPictures();
    ASSERT_GT(files.size(), 100u) << "the baked pictures are in ICECREAM_ASSETS";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        SurfacePtr ours(Sdl::LoadPng(file));
        ASSERT_NE(ours, nullptr) << SDL_GetError();
        SurfacePtr loaded(IMG_Load(file.string().c_str()));
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // The library returns whatever layout the file suggests, so its result is brought to
        // 32-bit BGRA, the layout that Differences compares.
        SurfacePtr theirs(
            SDL_CreateRGBSurfaceWithFormat(0, loaded->w, loaded->h, 32, SDL_PIXELFORMAT_BGRA32));
        // Without this a surface with alpha would be blended onto the empty target instead of
        // copied: a channel of 200 at half alpha would arrive as about 100 and no longer match.
        SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE);
        ASSERT_EQ(SDL_BlitSurface(loaded.get(), nullptr, theirs.get(), nullptr), 0);
        ASSERT_EQ(ours->w, theirs->w);
        ASSERT_EQ(ours->h, theirs->h);
        EXPECT_EQ(Differences(*ours, *theirs), 0);
    }
}

// A picture reduced while its rows decode is the same, byte for byte, as the whole picture decoded and
// then reduced: the largest baked ones, at the sizes a phone and a small window draw them.
TEST(SdlPng, APictureReducedAsItDecodesEqualsTheWholePictureReduced) {
    const fs::path root = BakedAssets();
    ASSERT_FALSE(root.empty());
    // The target size of each reduction; w and h are given separately because the proportions need
    // not be those of the file.
    struct Case {
        const char* file;
        int w, h;
    } cases[] = {{"game/background.png", 1366, 640},
                 {"ui/loading/panel.png", 1136, 640},
                 {"ui/book/book_panel.png", 840, 632},
                 {"ui/popup/panel.png", 333, 239},
                 {"icebox/label.png", 125, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SurfacePtr whole(Sdl::LoadPng(root / c.file));
        ASSERT_NE(whole, nullptr) << SDL_GetError();
        SurfacePtr reduced(Sdl::ReducedCopy(*whole, c.w, c.h));
        ASSERT_NE(reduced, nullptr);
        // The target's own size tells the decoder how far to reduce, so it must be created at
        // exactly c.w by c.h.
        SurfacePtr streamed(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_BGRA32));
        ASSERT_TRUE(Sdl::DecodePngInto(root / c.file, *streamed)) << SDL_GetError();
        // Rows are compared one at a time over c.w * 4 bytes, which keeps any padding at the end
        // of a row out of the comparison.
        for (int y = 0; y < c.h; ++y)
            ASSERT_EQ(std::memcmp(static_cast<std::uint8_t*>(reduced->pixels) + y * reduced->pitch,
                                  static_cast<std::uint8_t*>(streamed->pixels) + y * streamed->pitch,
                                  static_cast<std::size_t>(c.w) * 4),
                      0)
                << "row " << y;
    }
}

TEST(SdlPng, WrittenPicturesReadBackAsTheyWere) {
    TestSupport::ScratchFolder folder;
    SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGBA32));
    auto* px = static_cast<std::uint8_t*>(rgba->pixels);
    // Gives neighbouring bytes different values, wrapping at 256: byte 15 is 258, stored as 2. The
    // alpha of texel k is 68k + 54, which is never a multiple of 256, so no texel is fully
    // transparent and the exact comparison below is fair.
    for (int i = 0; i < 5 * 3 * 4; ++i) px[i] = static_cast<std::uint8_t>(i * 17 + 3);
    ASSERT_TRUE(Sdl::SavePng(*rgba, folder.Path() / "a.png")) << SDL_GetError();
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Sdl::SavePng(*rgba, bytes));
    std::ifstream in(folder.Path() / "a.png", std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    EXPECT_EQ(file, bytes) << "in memory and on disk the same file";
    SurfacePtr back(Sdl::LoadPng(folder.Path() / "a.png"));
    ASSERT_NE(back, nullptr);
    // The surface was written as RGBA but is read back as BGRA, so the original is converted
    // before the bytes are compared.
    SurfacePtr expected(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_BGRA32, 0));
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(std::memcmp(static_cast<std::uint8_t*>(back->pixels) + y * back->pitch,
                              static_cast<std::uint8_t*>(expected->pixels) + y * expected->pitch, 5 * 4),
                  0);
    // Without an alpha channel the file is RGB and reads back opaque.
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24));
    // Fills two whole rows by pitch, since a 24-bit row of 2 texels holds 6 bytes and may be
    // padded beyond that.
    std::memset(rgb->pixels, 0x40, static_cast<std::size_t>(rgb->pitch) * 2);
    ASSERT_TRUE(Sdl::SavePng(*rgb, folder.Path() / "b.png"));
    SurfacePtr opaque(Sdl::LoadPng(folder.Path() / "b.png"));
    ASSERT_NE(opaque, nullptr);
    const auto* o = static_cast<const std::uint8_t*>(opaque->pixels);
    EXPECT_EQ(o[0], 0x40);
    EXPECT_EQ(o[3], 0xff);
}

TEST(SdlPng, DamagedFilesAreRefusedNotRead) {
    TestSupport::ScratchFolder folder;
    constexpr int kSize = 256;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32));
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    // The fixed seed yields the same picture, and so the same file, on every run.
    std::minstd_rand noise(7);  // pixels that do not compress, so half the file is half the rows
    for (int i = 0; i < kSize * kSize * 4; ++i) px[i] = static_cast<std::uint8_t>(noise() >> 8);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Sdl::SavePng(*s, bytes));
    // Writes the first n bytes of the buffer as it stands at the time of the call, since bytes is
    // captured by reference. The stream is a temporary that closes at the end of its statement, so
    // the file is complete before its path is returned.
    const auto write = [&](const char* name, std::size_t n) {
        std::ofstream(folder.Path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(n));
        return folder.Path() / name;
    };
    EXPECT_EQ(Sdl::LoadPng(write("half.png", bytes.size() / 2)), nullptr) << "cut short in its pixels";
    // Twenty bytes hold the 8-byte signature, the 8 bytes of the first chunk's length and type,
    // and just the width out of the header's fields.
    EXPECT_EQ(Sdl::LoadPng(write("header.png", 20)), nullptr) << "cut short in its header";
    bytes[bytes.size() / 2] ^= 0x40;
    EXPECT_EQ(Sdl::LoadPng(write("flipped.png", bytes.size())), nullptr) << "one bit wrong in its pixels";
    // The same XOR a second time restores the byte, so the next file is cut from the undamaged
    // picture.
    bytes[bytes.size() / 2] ^= 0x40;
    std::ofstream(folder.Path() / "text.png") << "not a picture at all";
    EXPECT_EQ(Sdl::LoadPng(folder.Path() / "text.png"), nullptr);
    EXPECT_EQ(Sdl::LoadPng(folder.Path() / "missing.png"), nullptr);
    // The row reader reports a good header before it has met the damage: the first row still comes
    // out, and the failure shows as a null row once the data runs out.
    Sdl::PngReader reader(write("rows.png", bytes.size() / 2));
    ASSERT_TRUE(reader.Ok()) << "the header is whole";
    EXPECT_NE(reader.Row(0), nullptr);
    EXPECT_EQ(reader.Row(kSize - 1), nullptr) << "the last rows are missing";
}

}  // namespace
