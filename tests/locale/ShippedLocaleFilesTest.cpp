/*
 * Loads the baked locale files the way the game does and checks that they agree with each other,
 * with the catalogue and with what the font can draw. SetUp points the resource loader at the
 * assets, loads the languages and lists the files, and the tests then compare the loaded texts,
 * the file list and the raw JSON. Since one test proves that all languages have the same keys, the
 * tests for particular keys look at English alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/JsonDataSerializer.h"
#include "locale/VLocale.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"

using Velto::VLocale;

namespace {

/// The game offers whatever language files it ships; these it must never lose.
const std::vector<std::string> kRequiredLanguages = {"de", "en", "es", "fr", "it", "nl", "pl", "pt"};

/// Code points of UTF-8 text; nullopt for bytes that are not UTF-8.
std::optional<std::vector<char32_t>> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 0 means one byte, 110 two, 1110 three
        // and 11110 four. A byte that fits none of these, such as a stray continuation byte, gives
        // 0.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // The second condition catches a sequence cut off by the end of the text, before the loop
        // below would read past it.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
        // The shift leaves the payload bits of the first byte: the mask is 0x1F for two bytes,
        // 0x0F for three and 0x07 for four.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        // Each further byte adds six bits. For the bytes C3 A9, 0x03 shifted by six plus 0x29
        // gives U+00E9, an e with an acute accent.
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

/// What the game's font draws: Latin letters with their accents, and the common punctuation (curly
/// quotes, ellipsis). Anything else (an emoji, another script) would show as an empty box.
bool FontDraws(char32_t cp) {
    // Control characters such as a tab or a line break fall outside the ranges, and so does the
    // euro sign at U+20AC.
    return (cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0x24F) || (cp >= 0x2010 && cp <= 0x2026);
}

class ShippedLocaleFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* baked = std::getenv("ICECREAM_ASSETS");
        // A fatal failure in SetUp keeps the test body from running, so the tests may rely on
        // assets and english being set.
        ASSERT_NE(baked, nullptr) << "run through ctest, which points ICECREAM_ASSETS at the baked assets";
        assets = baked;
        Platform::Resources::SetRoot(assets);
        Platform::Log::SetEcho(false);
        // Cleared just before loading, so that the errors checked later come from these files.
        Platform::Log::ClearErrors();
        locale.InitLocaleManager("en");
        english = locale.GetLocale("en");
        ASSERT_NE(english, nullptr);
        // The names come without their extension, so they serve both as language codes and as
        // resource names.
        shipped = Platform::Resources::List("locale", ".json");
    }
    void TearDown() override {
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
    }

    // A set drops repeats, so a size below the number of texts reveals a doubled key. The language
    // must be loaded, as the result of GetLocale is used unchecked.
    std::set<std::string> KeysOf(const std::string& lang) const {
        std::set<std::string> keys;
        for (const auto& t : locale.GetLocale(lang)->texts) keys.insert(t.key);
        return keys;
    }

    std::filesystem::path assets;
    /// One <lang>.json per language, as the folder holds them.
    std::vector<std::string> shipped;
    VLocale locale;
    const Velto::LocaleModel* english = nullptr;
};

TEST_F(ShippedLocaleFilesTest, EveryShippedLanguageLoadsCleanlyFromItsOwnFile) {
    // GoogleTest evaluates the message only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();
    // Both are ordered lists, so the order has to match as well as the names.
    EXPECT_EQ(locale.Languages(), shipped) << "one <lang>.json per language";
    for (const auto& lang : kRequiredLanguages)
        EXPECT_NE(std::find(shipped.begin(), shipped.end(), lang), shipped.end()) << "no locale/" << lang;
    for (const auto& lang : shipped) {
        const auto text = Platform::Resources::LoadText("locale/" + lang);
        ASSERT_NE(text, nullptr);
        // The file is parsed a second time, apart from the loader, because entries the loader
        // skipped can be noticed only by counting them in the source.
        const auto document = Velto::Serialization::JsonDataSerializer::Parse(text->text);
        ASSERT_TRUE(document && document->is_object()) << lang;
        EXPECT_EQ((*document)["lang"], lang) << "locale/" << lang << ".json declares another language";
        EXPECT_EQ((*document)["texts"].size(), locale.GetLocale(lang)->texts.size())
            << lang << ": an entry was left out";
    }
}

TEST_F(ShippedLocaleFilesTest, EveryKeyOfEveryFileIsInEveryOtherFileOnceEach) {
    // Collects the keys of all languages, with the first language that has each one for the
    // message. Comparing against this union also finds a key that English lacks, which a
    // comparison with English would miss.
    std::map<std::string, std::string> firstHolder;
    for (const auto& lang : shipped)
        for (const auto& key : KeysOf(lang)) firstHolder.emplace(key, lang);
    for (const auto& lang : shipped) {
        const std::set<std::string> keys = KeysOf(lang);
        EXPECT_EQ(keys.size(), locale.GetLocale(lang)->texts.size()) << lang << " repeats a key";
        for (const auto& [key, holder] : firstHolder)
            EXPECT_TRUE(keys.contains(key)) << lang << " lacks " << key << ", which " << holder << " has";
    }
}

TEST_F(ShippedLocaleFilesTest, EveryTextIsSomethingTheFontCanDraw) {
    // The no-break space counts too, since it is just as invisible at the end of a text.
    const auto isSpace = [](char32_t cp) { return cp == U' ' || cp == U'\u00a0'; };
    for (const auto& lang : shipped)
        for (const auto& t : locale.GetLocale(lang)->texts) {
            const auto points = CodePoints(t.value);
            ASSERT_TRUE(points.has_value()) << lang << "/" << t.key;
            // These two checks must be fatal: front() and back() below need a decoded text with at
            // least one code point.
            ASSERT_FALSE(points->empty()) << lang << "/" << t.key << " is empty";
            EXPECT_FALSE(isSpace(points->front()) || isSpace(points->back())) << lang << "/" << t.key;
            for (char32_t cp : *points)
                EXPECT_TRUE(FontDraws(cp))
                    << lang << "/" << t.key << " has U+" << std::hex << static_cast<unsigned>(cp);
        }
}

TEST_F(ShippedLocaleFilesTest, FrenchKeepsItsPunctuationOnTheLineOfItsWord) {
    // The marks are searched with an ordinary space, where a line may break. A no-break space has
    // other bytes in UTF-8 and does not match.
    for (const auto& t : locale.GetLocale("fr")->texts)
        for (const char* mark : {" ?", " !", " :"})
            EXPECT_EQ(t.value.find(mark), std::string::npos)
                << t.key << ": use a no-break space before the mark";
}

// Texts a screen asks for only when something happens in play (a popup, a hint), named by the
// components' defaults; the settings panel and the screens the game builds are checked by running them
// (tests/e2e/SettingsScreenTest.cpp).
TEST_F(ShippedLocaleFilesTest, TheKeysTheGameAsksForAreThere) {
    std::vector<std::string> keys = {"confirm_second_ingred",
                                     "choose_one_flavor",
                                     "tap_to_eat",
                                     "recipe_discovered",
                                     "recipe_exist",
                                     "verdict_good",
                                     "verdict_fantastic",
                                     "btn_yes",
                                     "btn_no",
                                     "btn_ok",
                                     "menu_make",
                                     "menu_decorate",
                                     "menu_recipes",
                                     "settings_title",
                                     "settings_sound",
                                     "settings_music",
                                     "settings_language",
                                     "privacy_title",
                                     "privacy_keeps",
                                     "privacy_sends"};
    // A language's name, for the panel's button of that language.
    for (const auto& lang : shipped) keys.push_back("lang_" + lang);
    // English is enough here, because a key missing from another language already fails the test
    // that compares the files.
    const std::set<std::string> englishKeys = KeysOf("en");
    for (const auto& key : keys) EXPECT_TRUE(englishKeys.contains(key)) << key;
}

TEST_F(ShippedLocaleFilesTest, EveryIngredientAndRecipeOfTheCatalogueHasAName) {
    // Read straight from the baked folder, as the catalogue lies outside the locale folder.
    std::ifstream in(assets / "data" / "catalogue.json", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto catalogue = Velto::Serialization::JsonDataSerializer::Parse(text);
    ASSERT_TRUE(catalogue && catalogue->is_object()) << "data/catalogue.json";

    std::map<std::string, std::string> englishTexts;
    for (const auto& t : english->texts) englishTexts.emplace(t.key, t.value);
    // Each catalogue list has its own key prefix: an entry of "ingreds" with the id "x" needs the
    // text "ingred_x", and one of "combos" needs "recipe_name_x".
    for (const auto& [list, prefix] :
         {std::pair{"ingreds", "ingred_"}, std::pair{"combos", "recipe_name_"}}) {
        ASSERT_TRUE((*catalogue)[list].is_array()) << list;
        for (const auto& entry : (*catalogue)[list]) {
            const std::string key = prefix + entry.value("id", std::string());
            const auto it = englishTexts.find(key);
            // Fatal, because the next line dereferences the iterator.
            ASSERT_NE(it, englishTexts.end()) << "no text " << key;
            EXPECT_EQ(it->second, entry.value("name", std::string()))
                << key << ": English should match the catalogue";
        }
    }
}

}  // namespace
