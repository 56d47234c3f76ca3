/*
 * Feeds VLocale damaged, oversized and misplaced language files and checks that they are left out
 * while their neighbours still load. The parameterised fixture writes two good languages and one
 * bad file, initialises the locale from that folder, then looks at the language list, the texts
 * and the error log. Two more tests cover unusable entries inside a good file and paths that lead
 * to no file. The files must be on disk before InitLocaleManager runs, because that call does the
 * loading under test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "locale/LocaleFolder.h"
#include "locale/VLocale.h"

using LocaleTests::LocaleFolder;
using Velto::VLocale;

namespace {

struct BadFile {
    const char* what;
    std::string bytes;
};

// Test names and failure messages show what the file is, not its bytes.
void PrintTo(const BadFile& file, std::ostream* os) {
    *os << file.bytes.size() << " bytes";
}

// Closes just one of the brackets: Nested(1) is well-formed, while Nested(100000) reaches the
// brace with 99999 lists still open, after a parser has gone down through them all.
std::string Nested(int depth) {
    return R"({"lang": "de", "texts": )" + std::string(static_cast<std::size_t>(depth), '[') + "]}";
}

std::string Oversized() {
    std::string text = LocaleFolder::Json("de", {{"hello", "Hallo"}});
    // The padding goes in front of the closing brace, where JSON allows blanks, so the text stays
    // valid and its size, above kMaxFileBytes, is the one reason to refuse it.
    text.insert(text.size() - 1, std::string(VLocale::kMaxFileBytes, ' '));
    return text;
}

std::vector<BadFile> BadFiles() {
    const std::string good = LocaleFolder::Json("de", {{"hello", "Hallo"}, {"bye", "Tschüss"}});
    // The garbage entry passes its length, 8, because its first byte is zero and a plain C string
    // would end there.
    return {
        {"an empty file", ""},
        {"not JSON", "hello = Hallo"},
        {"a truncated file", good.substr(0, good.size() / 2)},
        {"a list at the top", "[" + good + "]"},
        {"a number for lang", R"({"lang": 7, "texts": [{"key": "hello", "value": "Hallo"}]})"},
        {"no lang", R"({"texts": [{"key": "hello", "value": "Hallo"}]})"},
        {"an empty lang", R"({"lang": "", "texts": [{"key": "hello", "value": "Hallo"}]})"},
        {"texts as an object", R"({"lang": "de", "texts": {"key": "hello", "value": "Hallo"}})"},
        {"no texts", R"({"lang": "de"})"},
        {"nesting a hundred thousand deep", Nested(100000)},
        {"bytes that are not UTF-8",
         "{\"lang\": \"de\", \"texts\": [{\"key\": \"hello\", \"value\": \"\xC3\x28\xFF\"}]}"},
        {"binary garbage", std::string("\x00\x01\xFE{[\"\x80", 8)},
        {"a file far too large", Oversized()},
    };
}

class HostileLocaleFilesTest : public ::testing::TestWithParam<BadFile> {
  protected:
    // Declared before locale, so the resource root is set before the locale exists and is unloaded
    // after it has gone.
    LocaleFolder folder;
    VLocale locale;
};

TEST_P(HostileLocaleFilesTest, IsSkippedWithAnErrorWhileTheOtherLanguagesLoad) {
    folder.Write("en", "en", {{"hello", "Hello"}});
    folder.Write("fr", "fr", {{"hello", "Bonjour"}});
    folder.WriteRaw("bad.json", GetParam().bytes);

    locale.InitLocaleManager("en");

    EXPECT_EQ(locale.Languages(), (std::vector<std::string>{"en", "fr"}));
    EXPECT_EQ(locale.GetText("hello"), "Hello");
    locale.SelectedLang.Next("fr");
    EXPECT_EQ(locale.GetText("hello"), "Bonjour");
    // An assertion, because the next line reads element 0.
    ASSERT_EQ(Platform::Log::Errors().size(), 1u);
    EXPECT_NE(Platform::Log::Errors()[0].find("locale/bad"), std::string::npos) << Platform::Log::Errors()[0];
}

INSTANTIATE_TEST_SUITE_P(BadFiles, HostileLocaleFilesTest, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) {
                             std::string name;
                             // gtest wants unique names without blanks, so "an empty file" becomes
                             // anemptyfile. The cast keeps bytes above 0x7F from reaching isalnum
                             // as negative values.
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST(HostileLocaleEntries, EntriesThatAreNotAKeyAndATextAreLeftOutAndTheRestLoads) {
    LocaleFolder folder;
    folder.Write("en", "en", {{"hello", "Hello"}, {"bye", "Bye"}, {"later", "Later"}});
    folder.WriteRaw("de.json", R"({"lang": "de", "texts": [
        5, "text", null, [],
        {"key": "hello", "value": "Hallo"},
        {"key": 3, "value": "drei"},
        {"key": "bye", "value": null},
        {"key": "bye", "value": {"nested": ["Tschüss"]}},
        {"key": "later"},
        {"value": "ohne Schlüssel"},
        {"key": "", "value": "leer"},
        {"key": "bye", "value": "Tschüss", "note": "members that are not ours are ignored"}]})");
    VLocale locale;
    locale.InitLocaleManager("en");
    locale.SelectedLang.Next("de");

    EXPECT_EQ(locale.GetText("hello"), "Hallo");
    EXPECT_EQ(locale.GetText("bye"), "Tschüss") << "an unusable entry does not hide a later good one";
    EXPECT_EQ(locale.GetText("later"), "Later") << "an entry without a value falls back to the default";
    EXPECT_EQ(locale.GetText(""), std::nullopt);
    ASSERT_NE(locale.GetLocale("de"), nullptr);
    // Of the twelve entries, just hello and the last bye pair a non-empty string key with a string
    // value.
    EXPECT_EQ(locale.GetLocale("de")->texts.size(), 2u);
    EXPECT_TRUE(Platform::Log::Errors().empty()) << "the file itself was usable";
}

TEST(HostileLocaleEntries, AFolderWhereAFileIsExpectedAndAPathThatClimbsOutLoadNothing) {
    LocaleFolder folder;
    folder.Write("en", "en", {{"hello", "Hello"}});
    // The name looks like a language file but belongs to a folder, so listing by name alone would
    // offer "fr".
    std::filesystem::create_directories(folder.Dir() / "fr.json");
    VLocale locale;
    locale.InitLocaleManager("en");
    EXPECT_EQ(locale.Languages(), (std::vector<std::string>{"en"}));

    VLocale outside;
    outside.path = "../locale";
    outside.InitLocaleManager("en");
    EXPECT_TRUE(outside.Languages().empty());
    EXPECT_EQ(outside.GetText("hello"), std::nullopt);
}

}  // namespace
