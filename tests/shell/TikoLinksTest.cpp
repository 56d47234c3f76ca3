/*
 * Checks how the links file becomes the model the game reads. Some tests boot an engine over a
 * scratch file, to see the loaded values and what happens to a broken file; the others call the
 * static parser and address check directly on text. Across both, a document is taken whole or not
 * at all, and fields it leaves out read as empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/JsonDataSerializer.h"
#include "shell/ShellRig.h"
#include "shell/TikoLinks.h"

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class LinksTest : public ::testing::Test {
  protected:
    /// Boots an engine whose links come from a file holding `text`.
    const Tiko::TikoLinks& Load(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the boot reads it. Binary mode keeps the bytes as given, which the
        // comparison with the kept copy needs.
        std::ofstream(File(), std::ios::binary) << text;
        rig.Boot();
        return rig.System<Tiko::TikoLinks>();
    }
    std::filesystem::path File() const { return rig.data.Path() / "links.json"; }

    // The lambda refers to rig while rig is still being built. That works because it runs only
    // when Boot builds the scene.
    ShellRig::EngineScene rig{{{"TikoLinks", [this](Platform::Node& n) {
                                    n.AddComponent<Tiko::TikoLinks>().file = rig.data.Path() / "links.json";
                                }}}};
};

}  // namespace

TEST_F(LinksTest, AFileWithAppsIsReadWhole) {
    const auto& links = Load(R"({"privacyPolicy": "https://example.org/p",
        "rateUs": {"google": "https://example.org/r"},
        "apps": [{"id": "a", "desc": "A", "amazonUrl": "https://example.org/a"}, {"id": "b"}],
        "promoServer": {"baseUrl": "http://127.0.0.1:1", "modelName": "m.json", "delayRetry": 5}})");
    EXPECT_EQ(links.PrivacyPolicy(), "https://example.org/p");
    EXPECT_EQ(links.Model().rateUs.google, "https://example.org/r");
    // The text has no amazon entry, and a missing field is an empty string, not an error.
    EXPECT_EQ(links.Model().rateUs.amazon, "");
    ASSERT_EQ(links.Model().apps.size(), 2u);
    EXPECT_EQ(links.Model().apps[0].amazonUrl, "https://example.org/a");
    EXPECT_EQ(links.Model().promoServer.modelName, "m.json");
    EXPECT_FLOAT_EQ(links.Model().promoServer.delayRetry, 5);
}

TEST_F(LinksTest, AMalformedFileMeansNoLinksAndIsKeptAside) {
    // The text breaks off inside the apps array, after a complete privacyPolicy. That value must
    // not survive either, so nothing is taken from a half-read file.
    const std::string broken = R"({"privacyPolicy": "https://example.org/p", "apps": [)";
    const auto& links = Load(broken);
    EXPECT_EQ(links.PrivacyPolicy(), "");
    EXPECT_TRUE(links.Model().apps.empty());
    EXPECT_TRUE(links.Model().promoServer.baseUrl.empty());
    // The broken text has to be found unchanged under the first kept-aside name, so whoever wrote
    // the file can still recover it.
    const auto aside = Velto::Serialization::JsonDataSerializer::KeptAsidePath(File(), 0);
    EXPECT_EQ(ReadAll(aside), broken);
}

TEST(LinksText, OnlyAJsonObjectIsALinksDocument) {
    // "[]", "null" and the quoted word are valid JSON but not objects; the remaining texts do not
    // parse at all.
    for (const char* text : {"", "[]", "null", "\"links\"", "{\"apps\": [", "<html>"})
        EXPECT_FALSE(Tiko::TikoLinks::Parse(text)) << text;
    EXPECT_TRUE(Tiko::TikoLinks::Parse("{}"));
}

TEST(LinksText, TheShippedFileGoesNowhere) {
    const char* baked = std::getenv("ICECREAM_ASSETS");
    ASSERT_NE(baked, nullptr) << "run through ctest";
    const auto links = Tiko::TikoLinks::Parse(ReadAll(std::filesystem::path(baked) / "data" / "links.json"));
    ASSERT_TRUE(links);
    EXPECT_EQ(links->promoServer.baseUrl, "");
    // The joined text is empty only when all three addresses are.
    EXPECT_EQ(links->rateUs.ios + links->rateUs.google + links->rateUs.amazon, "");
    EXPECT_EQ(links->privacyPolicy, "");
}

TEST(LinksText, OnlyPlainWebAddressesCanBeOffered) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme decides: http and https pass, while a bare "example.org" is refused although it
    // names a host.
    for (const Case& c :
         {Case{"https://example.org/x", true}, Case{"http://example.org", true}, Case{"", false},
          Case{"ftp://example.org", false}, Case{"javascript:alert(1)", false}, Case{"example.org", false}})
        EXPECT_EQ(Tiko::TikoLinks::IsOpenable(c.url), c.openable) << c.url;
}
