/*
 * Drives the typewriter with small exact time steps and checks what it publishes, on which frame,
 * and when it reports done. Most tests queue lines, let TypeAll run the writer to its end and
 * compare the returned log; others step Update by hand to look at a half-typed text or at the
 * quiet after the end. A step is one letter along with its tags, or one line break, and done
 * follows one letter time after the last step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/TikoTypewriter.h"

namespace {

// A sixty-fourth of a second adds up exactly; a 0.05 s letter then takes four frames.
constexpr float kDt = 1.0f / 64.0f;
// Three frames make 0.046875 s, still short of 0.05; the fourth makes 0.0625.
constexpr int kFramesPerLetter = 4;

// Every distinct text the writer publishes while it runs to its end (or for maxFrames), and the
// frame on which each one appeared.
struct TypingLog {
    std::vector<std::string> texts;
    std::vector<int> frames;
    int doneCount = 0;
    int doneFrame = -1;
};

// Frame 0 stands for whatever Start itself publishes, and the first Update is frame 1. The loop
// stops on the first done, or at maxFrames if none comes.
TypingLog TypeAll(Tiko::TikoTypewriter& writer, int maxFrames = 100000) {
    TypingLog run;
    int frame = 0;
    auto sub = writer.CurText.Subscribe([&](const std::string& t) {
        if (!run.texts.empty() && run.texts.back() == t) return;
        run.texts.push_back(t);
        run.frames.push_back(frame);
    });
    Velto::ScopedSubscription done = writer.OnDone += [&] {
        ++run.doneCount;
        run.doneFrame = frame;
    };
    writer.Start();
    for (frame = 1; frame <= maxFrames && run.doneCount == 0; ++frame) writer.Update(kDt);
    // The callback refers to locals of this function while the writer outlives it, so it must be
    // detached before returning; the done subscription ends with its scope.
    sub.Unsubscribe();
    return run;
}

TEST(TikoTypewriter, RevealsLettersAndBreaksAtAFixedPaceThenReportsDone) {
    Tiko::TikoTypewriter writer;
    writer.AddTexts({"ab", "c"});
    const TypingLog run = TypeAll(writer);

    EXPECT_EQ(run.texts, (std::vector<std::string>{"a", "ab", "ab<br>", "ab<br>c"}));
    const int L = kFramesPerLetter;
    EXPECT_EQ(run.frames, (std::vector<int>{L, 2 * L, 3 * L, 4 * L}));
    // The four steps land on frames 4, 8, 12 and 16; done waits one more letter time, until 20.
    EXPECT_EQ(run.doneFrame, 5 * L);
    EXPECT_EQ(run.doneCount, 1);
    EXPECT_FALSE(writer.IsWriting());
}

TEST(TikoTypewriter, KeepsQuietAfterFinishing) {
    Tiko::TikoTypewriter writer;
    writer.AddTexts({"ab"});
    TypeAll(writer);
    int done = 0;
    // Subscribed only after the first run has ended, so the count covers just the later updates.
    Velto::ScopedSubscription sub = writer.OnDone += [&] { ++done; };
    for (int i = 0; i < 50; ++i) writer.Update(kDt);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(writer.CurText.Value(), "ab");
}

TEST(TikoTypewriter, SetDoneInTheFirstLineShowsEveryLineAtOnce) {
    Tiko::TikoTypewriter writer;
    writer.AddTexts({"hello", "world"});
    int done = 0;
    Velto::ScopedSubscription sub = writer.OnDone += [&] { ++done; };
    writer.Start();
    // Eight frames reveal two letters, leaving the writer in the middle of the first line with the
    // second untouched.
    for (int i = 0; i < 2 * kFramesPerLetter; ++i) writer.Update(kDt);
    ASSERT_EQ(writer.CurText.Value(), "he");
    ASSERT_TRUE(writer.IsWriting());

    // The full text and the done report are both due before SetDone returns, with no Update in
    // between.
    writer.SetDone();
    EXPECT_EQ(writer.CurText.Value(), "hello<br>world");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(writer.IsWriting());
    for (int i = 0; i < 100; ++i) writer.Update(kDt);
    EXPECT_EQ(writer.CurText.Value(), "hello<br>world");
    EXPECT_EQ(done, 1);
}

struct ChunkCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> steps;  // every text published, one per letter time
};

// GoogleTest finds this by argument-dependent lookup; without it the parameter would be printed as
// raw bytes.
void PrintTo(const ChunkCase& c, std::ostream* os) {
    *os << c.name;
}

class TikoTypewriterSteps : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(TikoTypewriterSteps, RevealsWholeLettersAndWholeTagsOneStepAtATime) {
    Tiko::TikoTypewriter writer;
    writer.AddTexts(GetParam().lines);
    const TypingLog run = TypeAll(writer);
    EXPECT_EQ(run.texts, GetParam().steps);
    // A tag or a multi-byte letter must not cost extra time: step i is due at frame (i + 1) * 4.
    for (std::size_t i = 0; i < run.frames.size(); ++i)
        EXPECT_EQ(run.frames[i], static_cast<int>(i + 1) * kFramesPerLetter) << "step " << i;
    EXPECT_EQ(run.doneCount, 1);
}

// An opening tag appears with the letter after it, a closing or trailing tag with the letter
// before it. In "a<b>c</b>d" that makes three steps, not one per character. A "<" with no ">"
// counts as an ordinary letter, and a line break takes a step of its own even beside an empty
// line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TikoTypewriterSteps,
    ::testing::Values(
        ChunkCase{"BoldTagsGoWithTheirLetters", {"a<b>c</b>d"}, {"a", "a<b>c</b>", "a<b>c</b>d"}},
        ChunkCase{"ColourSpanNeverShowsHalfATag",
                  {"<color=red>hi</color>!"},
                  {"<color=red>h", "<color=red>hi</color>", "<color=red>hi</color>!"}},
        ChunkCase{"SizeTagAtTheEnd", {"x<size=40>"}, {"x<size=40>"}},
        ChunkCase{"UnclosedAngleIsALetter", {"1<2"}, {"1", "1<", "1<2"}},
        ChunkCase{"MultiByteLettersStayWhole", {"é€!"}, {"é", "é€", "é€!"}},
        ChunkCase{"EmptyLineIsOnlyABreak", {"", "x"}, {"<br>", "<br>x"}},
        ChunkCase{"EmptyLastLine", {"x", ""}, {"x", "x<br>"}}));

TEST(TikoTypewriter, WithNoLinesReportsDoneAfterOneLetterTimeWithNothingShown) {
    Tiko::TikoTypewriter writer;
    const TypingLog run = TypeAll(writer);
    // Only the closing wait of one letter time remains when there is nothing to type.
    EXPECT_EQ(run.doneFrame, kFramesPerLetter);
    EXPECT_EQ(writer.CurText.Value(), "");
}

TEST(TikoTypewriter, TypesAVeryLongLineToTheLastLetter) {
    std::string longLine;
    for (int i = 0; i < 3000; ++i) longLine += static_cast<char>('a' + i % 26);
    Tiko::TikoTypewriter writer;
    writer.AddTexts({longLine});
    const TypingLog run = TypeAll(writer);
    EXPECT_EQ(writer.CurText.Value(), longLine);
    // That is frame 12004, well under TypeAll's default limit of 100000.
    EXPECT_EQ(run.doneFrame, (3000 + 1) * kFramesPerLetter);
}

TEST(TikoTypewriter, ResetEmptiesTheLinesForAFreshRun) {
    Tiko::TikoTypewriter writer;
    writer.AddTexts({"old"});
    TypeAll(writer);
    writer.Reset().AddTexts({"ne", "w"});
    // Reset must clear the published text too, before the new run starts.
    EXPECT_EQ(writer.CurText.Value(), "");
    const TypingLog run = TypeAll(writer);
    EXPECT_EQ(run.texts.back(), "ne<br>w");
    // Calling SetDone on a finished writer must leave the text as it is.
    writer.SetDone();
    EXPECT_EQ(writer.CurText.Value(), "ne<br>w");
}

TEST(TikoTypewriter, SlowerPaceStretchesEveryStep) {
    Tiko::TikoTypewriter writer({.TypeDuration = 0.25f});
    writer.AddTexts({"ab"});
    const TypingLog run = TypeAll(writer);
    // 0.25 s ends on the frame after 16 sixty-fourths.
    EXPECT_EQ(run.frames, (std::vector<int>{17, 34}));
    // Two letters and the closing wait take 17 frames each.
    EXPECT_EQ(run.doneFrame, 51);
}

}  // namespace
