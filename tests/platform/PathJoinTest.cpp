/*
 * Runs JoinPath over a table of part lists and compares each result with the expected path.
 * Slashes where two parts meet become one, a leading slash stays, and empty parts add nothing.
 */
#include "platform/io/PathJoin.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

namespace {

// Holds views only. The text comes from string literals, and the lists last as long as the table
// they initialise.
struct JoinCase {
    std::initializer_list<std::string_view> parts;
    std::string_view joined;
};

TEST(JoinPath, PutsOneSeparatorBetweenPartsAndSkipsEmptyOnes) {
    const JoinCase cases[] = {
        {{"audio/sfx", "tap"}, "audio/sfx/tap"},
        {{"audio/sfx/", "tap"}, "audio/sfx/tap"},
        {{"audio/sfx/", "/tap"}, "audio/sfx/tap"},
        {{"audio/sfx", "/tap"}, "audio/sfx/tap"},
        {{"https://example.org/promo//", "//model.json"}, "https://example.org/promo/model.json"},
        {{"", "ingreds_cream", "", "mango"}, "ingreds_cream/mango"},
        {{"", "mango"}, "mango"},
        {{"toppings", ""}, "toppings"},
        {{"/assets", "art"}, "/assets/art"},
        {{"/", "art"}, "/art"},
        {{"food", "vanilla", "_1"}, "food/vanilla/_1"},
        {{}, ""},
    };
    for (const JoinCase& c : cases) {
        // Brackets make empty parts visible in a failure: "[][mango]".
        std::string label;
        for (std::string_view p : c.parts) label.append("[").append(p).append("]");
        EXPECT_EQ(Platform::JoinPath(c.parts), c.joined) << label;
    }
}

}  // namespace
