/*
 * Feeds sentences with per-word durations to the highlighter and compares its published text after
 * each quarter-second update. Read gathers those texts with index 0 holding what Set publishes, so
 * index n is the state after n updates. A word gives way on the first update that passes its
 * duration, and the plain sentence follows the last timed word.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/TikoTextHighlighter.h"

namespace {

constexpr float kDt = 0.25f;

// The text shown after each frame, starting with the one shown by Set.
std::vector<std::string> Read(Tiko::TikoTextHighlighter& hl, const std::string& text,
                              const std::vector<float>& durations, int frames) {
    std::vector<std::string> shown;
    hl.Set(text, durations);
    shown.push_back(hl.CurrentText.Value());
    for (int i = 0; i < frames; ++i) {
        hl.Update(kDt);
        shown.push_back(hl.CurrentText.Value());
    }
    return shown;
}

TEST(TikoTextHighlighter, ColoursEachWordForItsDurationThenShowsThePlainSentence) {
    Tiko::TikoTextHighlighter hl;
    // Four words of five entries fill indices 0 to 19; the 24 updates leave five more entries that
    // must stay plain.
    const auto shown = Read(hl, "I like ice cream", {1, 1, 1, 1}, 24);
    const std::vector<std::string> words = {
        "<color=green>I</color> like ice cream",
        "I <color=green>like</color> ice cream",
        "I like <color=green>ice</color> cream",
        "I like ice <color=green>cream</color>",
    };
    // One second is over on the fifth quarter: the timer runs through its full duration.
    for (std::size_t w = 0; w < words.size(); ++w)
        for (int f = 0; f < 5; ++f) EXPECT_EQ(shown[w * 5 + f], words[w]) << "frame " << w * 5 + f;
    for (std::size_t f = 20; f < shown.size(); ++f) EXPECT_EQ(shown[f], "I like ice cream");
}

TEST(TikoTextHighlighter, GivesEachWordItsOwnDuration) {
    Tiko::TikoTextHighlighter hl("#ff0000");
    // The same word twice shows that the highlight goes by position. Half a second takes three
    // updates, so the second word starts at index 3; its two seconds take nine, so the plain text
    // comes at 12.
    const auto shown = Read(hl, "yum yum", {0.5f, 2.0f}, 12);
    EXPECT_EQ(shown[2], "<color=#ff0000>yum</color> yum");
    EXPECT_EQ(shown[3], "yum <color=#ff0000>yum</color>");
    EXPECT_EQ(shown[11], "yum <color=#ff0000>yum</color>");
    EXPECT_EQ(shown[12], "yum yum");
}

TEST(TikoTextHighlighter, HighlightsAnEmptyPieceBetweenTwoSpaces) {
    Tiko::TikoTextHighlighter hl;
    // Splitting at each space gives "a", an empty piece and "b", so three durations are needed;
    // each 0.1 s is over after one update.
    const auto shown = Read(hl, "a  b", {0.1f, 0.1f, 0.1f}, 3);
    EXPECT_EQ(shown[1], "a <color=green></color> b");
    EXPECT_EQ(shown[3], "a  b");
}

TEST(TikoTextHighlighter, WithTooFewDurationsHighlightsOnlyTheTimedWords) {
    Tiko::TikoTextHighlighter hl;
    // Words beyond the last duration get no turn: the sentence is plain from the first update on.
    const auto shown = Read(hl, "one two three", {0.1f}, 3);
    EXPECT_EQ(shown[0], "<color=green>one</color> two three");
    EXPECT_EQ(shown[1], "one two three");
    EXPECT_EQ(shown[3], "one two three");
}

TEST(TikoTextHighlighter, ClearStopsReadingAlong) {
    Tiko::TikoTextHighlighter hl;
    hl.Set("a b", {1, 1});
    hl.Clear();
    for (int i = 0; i < 20; ++i) hl.Update(kDt);
    EXPECT_EQ(hl.CurrentText.Value(), "a b");
}

TEST(TikoTextHighlighter, SetAgainReplacesTheSentence) {
    Tiko::TikoTextHighlighter hl;
    hl.Set("a b", {1, 1});
    // The second Set comes while "a" is still lit; what follows must be "c" alone, with nothing
    // left of the first sentence or its timing.
    hl.Set("c", {0.1f});
    EXPECT_EQ(hl.CurrentText.Value(), "<color=green>c</color>");
    hl.Update(kDt);
    EXPECT_EQ(hl.CurrentText.Value(), "c");
}

}  // namespace
