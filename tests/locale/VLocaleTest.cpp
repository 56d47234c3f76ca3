/*
 * Writes small language files into a folder, loads them with InitLocaleManager, then switches
 * SelectedLang and checks what GetText answers. Files have to be in place before the load, because
 * that is when they are read. The selection is changed after it, because loading puts the
 * selection back on the default language.
 */
#include "locale/VLocale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "locale/LocaleFolder.h"

using LocaleTests::LocaleFolder;
using Velto::VLocale;

namespace {

class VLocaleTest : public ::testing::Test {
  protected:
    // Declared before locale, so it is built first and outlives it.
    LocaleFolder folder;
    VLocale locale;
};

struct LookupCase {
    std::string selected;
    std::string key;
    std::optional<std::string> expected;
};

TEST_F(VLocaleTest, TextsComeFromTheSelectedLanguageThenTheDefaultOne) {
    folder.Write("en", "en", {{"hello", "Hello"}, {"bye", "Bye"}, {"only_en", "Only English"}});
    folder.Write("fr", "fr", {{"hello", "Bonjour"}, {"bye", "Salut"}});
    locale.InitLocaleManager("en");
    ASSERT_EQ(locale.Languages(), (std::vector<std::string>{"en", "fr"}));

    const LookupCase cases[] = {
        {"en", "hello", "Hello"},
        {"fr", "hello", "Bonjour"},
        {"fr", "only_en", "Only English"},  // missing in French: the default language's text
        {"fr", "nowhere", std::nullopt},
        {"de", "bye", "Bye"},           // a language without a file answers from the default one
        {"en", "HELLO", std::nullopt},  // keys are compared exactly
    };
    // One loaded locale serves the whole table. The rows set their own selection first, so their
    // order doesn't matter.
    for (const auto& c : cases) {
        locale.SelectedLang.Next(c.selected);
        EXPECT_EQ(locale.GetText(c.key), c.expected) << c.selected << " / " << c.key;
    }
    // A missing key or a language without a file is a normal answer and must not be logged as an
    // error.
    EXPECT_TRUE(Platform::Log::Errors().empty());
}

TEST_F(VLocaleTest, StartsInTheDefaultLanguageAndFallsBackToItNotToEnglish) {
    folder.Write("en", "en", {{"hello", "Hello"}, {"only_en", "Only English"}});
    folder.Write("fr", "fr", {{"hello", "Bonjour"}});
    locale.InitLocaleManager("fr");
    EXPECT_EQ(locale.DefaultLang(), "fr");
    EXPECT_EQ(locale.SelectedLang.Value(), "fr");
    EXPECT_EQ(locale.GetText("hello"), "Bonjour");
    // Selected and default are both French here, so the English text is out of reach although its
    // file was loaded.
    EXPECT_EQ(locale.GetText("only_en"), std::nullopt);
}

TEST_F(VLocaleTest, TheLangFieldNamesTheLanguageAndALaterFileReplacesAnEarlierOneWhole) {
    folder.Write("en", "en", {{"hello", "Hello"}, {"bye", "Bye"}});
    folder.Write("a_french", "fr", {{"hello", "Bonjour"}, {"bye", "Salut"}});
    folder.Write("b_french", "fr", {{"hello", "Coucou"}});
    locale.InitLocaleManager("en");
    locale.SelectedLang.Next("fr");
    EXPECT_EQ(locale.GetText("hello"), "Coucou");
    // "bye" exists in the first French file but not in the second. A merge would give "Salut";
    // replacement sends the lookup on to English.
    EXPECT_EQ(locale.GetText("bye"), "Bye") << "the two files are not merged";
    ASSERT_NE(locale.GetLocale("fr"), nullptr);
    EXPECT_EQ(locale.GetLocale("fr")->texts.size(), 1u);
}

TEST_F(VLocaleTest, TheFirstEntryOfARepeatedKeyWins) {
    // Within a file the earlier entry wins, the reverse of the rule between two files of one
    // language.
    folder.Write("en", "en", {{"hello", "Hello"}, {"hello", "Hi"}});
    locale.InitLocaleManager("en");
    EXPECT_EQ(locale.GetText("hello"), "Hello");
}

TEST_F(VLocaleTest, WithoutTheDefaultLanguageOnlyTheSelectedOneAnswers) {
    folder.Write("fr", "fr", {{"hello", "Bonjour"}});
    locale.InitLocaleManager("en");
    EXPECT_EQ(locale.SelectedLang.Value(), "en");
    // French is loaded, but it is neither selected nor default, so it isn't consulted.
    EXPECT_EQ(locale.GetText("hello"), std::nullopt);
    locale.SelectedLang.Next("fr");
    EXPECT_EQ(locale.GetText("hello"), "Bonjour");
}

TEST_F(VLocaleTest, TextsKeepEveryCharacterOfTheirLanguage) {
    folder.WriteRaw("de.json", R"({"lang": "de", "texts": [
        {"key": "close", "value": "Schließen"},
        {"key": "ask", "value": "¿Añadimos otro sabor?"},
        {"key": "spaced", "value": "Encore\u00a0!"},
        {"key": "lines", "value": "one\ntwo \"quoted\""}]})");
    locale.InitLocaleManager("de");
    // The literal is split because a hex escape swallows following hex digits: \x9F followed by
    // "en" would take the e too.
    EXPECT_EQ(locale.GetText("close"),
              "Schlie\xC3\x9F"
              "en");
    EXPECT_EQ(locale.GetText("ask"),
              "\xC2\xBF"
              "A\xC3\xB1"
              "adimos otro sabor?");
    EXPECT_EQ(locale.GetText("spaced"), "Encore\xC2\xA0!");
    EXPECT_EQ(locale.GetText("lines"), "one\ntwo \"quoted\"");
}

TEST_F(VLocaleTest, LoadingAgainReadsTheFolderAfreshAndTellsSubscribers) {
    folder.Write("en", "en", {{"hello", "Hello"}});
    locale.InitLocaleManager("en");
    locale.SelectedLang.Next("fr");
    std::vector<std::string> told;
    // Subscribed after the switch to "fr", so the list records just the change made by the second
    // load.
    Velto::ScopedSubscription sub =
        locale.SelectedLang.Subscribe([&](const std::string& l) { told.push_back(l); });

    folder.Write("en", "en", {{"hello", "Hi there"}});
    Platform::Resources::UnloadAll();  // the loader caches what it read
    locale.InitLocaleManager("en");
    EXPECT_EQ(told, (std::vector<std::string>{"en"}));
    EXPECT_EQ(locale.GetText("hello"), "Hi there");
}

}  // namespace
