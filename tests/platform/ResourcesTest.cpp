/*
 * Checks how Resources loads sprites from a folder, using an index file for density and pivot, and
 * how picture headers are read. Bake writes an index and pictures into a scratch folder and makes
 * it the root; LoadSprite then returns a sprite, or null with the path listed as missing and an
 * error logged. The root and the log are shared by the whole process, so the fixture resets them
 * around each test.
 */
#include "platform/io/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "support/PictureBytes.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using Platform::Resources;

namespace {

// Sprite names such as cones/waffle contain a folder, which must exist before the file can be
// opened. Truncating lets one test write the same file repeatedly.
void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::Log::ClearErrors();
    }
    // The scratch folder goes away with the fixture, so the root must not keep pointing to it when
    // the next test runs.
    void TearDown() override {
        Resources::SetRoot("assets");
        Platform::Log::SetEcho(true);
    }

    // Files are written before SetRoot is called. One test bakes the same folder again with a new
    // index, and relies on this call to make the new entries count.
    void Bake(const std::string& index, const std::vector<std::string>& sprites) {
        WriteFile(root.Path() / "sprites.json", index);
        for (const std::string& name : sprites)
            WriteFile(root.Path() / (name + ".png"), TestSupport::PngBytes(256, 128));
        Resources::SetRoot(root.Path());
    }

    static bool IsMissing(const std::string& path) {
        const auto& missing = Resources::MissingAssets();
        return std::find(missing.begin(), missing.end(), path) != missing.end();
    }

    static bool AnErrorNames(const std::string& what) {
        for (const std::string& line : Platform::Log::Errors())
            if (line.find(what) != std::string::npos) return true;
        return false;
    }

    TestSupport::ScratchFolder root;
};

TEST_F(ResourcesTest, TheIndexGivesASpriteItsDensityAndPivot) {
    Bake(R"({"cones/waffle":{"ppu":200,"pivot":[0.5,0.0]}})", {"cones/waffle", "plain"});
    const auto waffle = Resources::LoadSprite("cones/waffle");
    ASSERT_NE(waffle, nullptr);
    EXPECT_EQ(waffle->width, 256);
    EXPECT_EQ(waffle->pixelsPerUnit, 200.0f);
    EXPECT_EQ(waffle->pivot.y, 0.0f);
    const auto plain = Resources::LoadSprite("plain");
    ASSERT_NE(plain, nullptr) << "a sprite the index does not name keeps the defaults";
    EXPECT_EQ(plain->pixelsPerUnit, 128.0f);
    EXPECT_TRUE(Platform::Log::Errors().empty());
}

TEST_F(ResourcesTest, ASpriteWithNumbersNoPictureCanHaveIsRefusedWithAnErrorNamingIt) {
    // 1e39 is beyond the largest float, about 3.4e38, and 1e-44 is so small that a float holds it
    // only with reduced precision. Zero and negative densities are refused too, as are pivots that
    // do not fit a float.
    const std::vector<std::string> entries = {
        R"({"ppu":1e39})", R"({"ppu":1e-44})",        R"({"ppu":0})",
        R"({"ppu":-128})", R"({"pivot":[1e39,0.5]})", R"({"pivot":[0.5,-1e39]})",
    };
    for (const std::string& entry : entries) {
        SCOPED_TRACE(entry);
        // Errors of the previous entry also name the bad sprite, so they are cleared to make the
        // check below depend on this entry alone.
        Platform::Log::ClearErrors();
        Bake(R"({"good":{"ppu":64},"bad":)" + entry + "}", {"good", "bad"});
        EXPECT_EQ(Resources::LoadSprite("bad"), nullptr) << "as if the picture were missing";
        EXPECT_TRUE(IsMissing("bad"));
        EXPECT_TRUE(AnErrorNames("\"bad\"")) << "the error names the sprite";
        const auto good = Resources::LoadSprite("good");
        ASSERT_NE(good, nullptr) << "the other sprites still load";
        EXPECT_EQ(good->pixelsPerUnit, 64.0f);
    }
}

TEST_F(ResourcesTest, APictureHeaderIsCheckedLikeADownloadedOne) {
    const std::string png = TestSupport::PngBytes(300, 200);
    std::string noHeaderChunk = png;
    // A PNG starts with an 8-byte signature and a 4-byte chunk length, so bytes 12 to 15 hold the
    // type of the first chunk, which must be IHDR.
    noHeaderChunk.replace(12, 4, "IDAT");
    const std::vector<std::pair<std::string, bool>> cases = {
        {png, true},
        {noHeaderChunk, false},
        {TestSupport::PngBytes(9000, 10), false},
        {TestSupport::PngBytes(10, 0), false},
        {TestSupport::PngBytes(0x80000000u, 10), false},
        {png.substr(0, 20), false},
    };
    // Besides the wrong chunk, the refused headers have a width of 9000, a height of 0, a width
    // too large for a signed 32-bit integer, and a file cut at 20 bytes, which is after the width
    // and before the height.
    for (const auto& [bytes, usable] : cases) {
        WriteFile(root.Path() / "pic.png", bytes);
        // Starting from -1 shows that a successful read really sets both values. After a refused
        // picture they are not looked at.
        int width = -1, height = -1;
        EXPECT_EQ(Platform::ReadPngSize(root.Path() / "pic.png", width, height), usable);
        if (usable) {
            EXPECT_EQ(width, 300);
            EXPECT_EQ(height, 200);
        }
    }
}

}  // namespace
