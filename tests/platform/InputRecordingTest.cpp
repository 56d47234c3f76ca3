/*
 * Checks how pointer events and time steps are written as lines of text, read back, and replayed
 * through an App. The text opens with a header line that holds the screen size; later lines hold
 * an event or a time step, and their frames may not go backwards. InputRecorder writes such a
 * file, InputRecording turns it back into events and steps, and InputPlayer hands those out by
 * frame. A failed read gives an empty result and puts its reason in the error string.
 */
#include "platform/input/InputRecording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/App.h"
#include "support/ScratchFolder.h"

using namespace Platform;

namespace {

// Positions are compared with ==, so a value must come back from the text exactly and not just
// nearly.
bool Same(const RecordedPointer& a, const RecordedPointer& b) {
    return a.frame == b.frame && a.pointerId == b.pointerId && a.action == b.action &&
           a.position.x == b.position.x && a.position.y == b.position.y;
}

// Parsing from a string stream lets a test give the exact text, line endings included, without
// writing a file.
std::optional<InputRecording> ParseText(const std::string& text, std::string& error,
                                        const InputRecording::Limits& limits = {}) {
    std::istringstream in(text);
    return InputRecording::Parse(in, error, limits);
}

const char* const kHeader = R"({"width":1136,"height":640})";

}  // namespace

TEST(InputRecording, WhatIsWrittenReadsBackTheSame) {
    TestSupport::ScratchFolder dir;
    // The values strain the round trip: fractions with no exact binary form, a very small
    // coordinate, a negative one, the largest pointer id allowed, and two events that share frame
    // 0 and must keep their order.
    const std::vector<RecordedPointer> events = {
        {0, 0, PointerAction::Down, {0.5f, 639.5f}},
        {0, 7, PointerAction::Down, {100.1f, 200.3f}},
        {3, 0, PointerAction::Move, {1135.75f, 0.0001f}},
        {9, InputRecording::kMaxPointerId, PointerAction::Up, {-3, 2}},
    };
    std::string error;
    {
        // The recorder lives in its own block so that it is destroyed before Load opens the same
        // path.
        auto recorder = InputRecorder::Open(dir.Path() / "run.jsonl", 2048, 1536, 264, error);
        ASSERT_NE(recorder, nullptr) << error;
        recorder->WriteStep(0, 0.0625f);
        for (const auto& e : events) {
            // A step is written only when it changes: frame 3 repeats frame 0's.
            if (e.frame == 3) recorder->WriteStep(3, 0.0625f);
            if (e.frame == 9) recorder->WriteStep(9, 0.0171f);
            recorder->Write(e);
        }
        EXPECT_FALSE(recorder->Failed());
    }
    const auto rec = InputRecording::Load(dir.Path() / "run.jsonl", error);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ(rec->width, 2048);
    EXPECT_EQ(rec->height, 1536);
    EXPECT_EQ(rec->dpi, 264);
    ASSERT_EQ(rec->events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_TRUE(Same(rec->events[i], events[i]))
            << "event " << i << ": " << InputRecording::EventLine(rec->events[i]);
    // Three WriteStep calls leave two steps, at frames 0 and 9, because the call at frame 3
    // repeated the step already in force.
    ASSERT_EQ(rec->steps.size(), 2u);
    EXPECT_EQ(rec->steps[0].frame, 0);
    EXPECT_EQ(rec->steps[0].dt, 0.0625f);
    EXPECT_EQ(rec->steps[1].frame, 9);
    EXPECT_EQ(rec->steps[1].dt, 0.0171f);
}

TEST(InputRecording, APlayerGivesEachFrameItsRecordedStepAndTheRunsOwnBeforeAny) {
    // A step holds until the next recorded one. Frames 0 and 1 come before the first step and get
    // the 1/60 passed in, 2 to 4 get 0.05, 5 gets 0, and 6 and 7 get 0.02. The 0 at frame 5 is a
    // real recorded step and must not be taken for a missing one.
    InputPlayer player({{4, 0, PointerAction::Down, {1, 1}}}, {{2, 0.05f}, {5, 0.0f}, {6, 0.02f}});
    std::vector<float> steps;
    for (long frame = 0; frame < 8; ++frame) steps.push_back(player.StepAt(frame, 1.0f / 60));
    EXPECT_EQ(steps, (std::vector<float>{1.0f / 60, 1.0f / 60, 0.05f, 0.05f, 0.05f, 0.0f, 0.02f, 0.02f}));
    // The last event is at frame 4 but the last step is at frame 6, so the length of a run cannot
    // be taken from the events alone.
    EXPECT_EQ(player.LastFrame(), 6) << "the run lasts to its last step";
}

TEST(InputRecording, AHandWrittenScriptMayLeaveOutTheDensityAndBlankLines) {
    std::string error;
    // The keys come in another order than in the other scripts, with spaces after the colons, an
    // empty second line and a carriage return at the end. None of these may change the result, and
    // a header without a density reads as 0.
    const auto rec = ParseText(std::string(kHeader) + "\n\n" +
                                   R"({"y": 20, "x": 10, "kind": "move", "pointer": 2, "frame": 5})" + "\r\n",
                               error);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ(rec->dpi, 0);
    ASSERT_EQ(rec->events.size(), 1u);
    EXPECT_TRUE(Same(rec->events[0], {5, 2, PointerAction::Move, {10, 20}}));
}

TEST(InputRecording, EveryMistakeNamesItsLine) {
    // A valid event at frame 4, used as the line before a mistake, so that an earlier frame after
    // it counts as going backwards.
    const std::string ok = R"({"frame":4,"pointer":0,"kind":"down","x":1,"y":2})";
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty file", "", "line 1: the screen size is missing"},
        {"bad JSON", std::string(kHeader) + "\n" + ok + "\n{\"frame\":5,", "line 3: not valid JSON"},
        {"not an object", std::string(kHeader) + "\n[1,2]", "line 2: not a JSON object"},
        {"header without height", R"({"width":1136})", "line 1: \"height\" is missing"},
        {"screen too small", R"({"width":10,"height":640})", "line 1: \"width\" must be between 64"},
        {"missing field", std::string(kHeader) + "\n" + R"({"frame":4,"pointer":0,"kind":"down","x":1})",
         "line 2: \"y\" is missing"},
        {"unknown kind", std::string(kHeader) + "\n" + R"({"frame":4,"pointer":0,"kind":"tap","x":1,"y":2})",
         "line 2: unknown kind \"tap\""},
        {"kind not a string", std::string(kHeader) + "\n" + R"({"frame":4,"pointer":0,"kind":1,"x":1,"y":2})",
         "line 2: \"kind\" must be"},
        {"negative frame",
         std::string(kHeader) + "\n" + R"({"frame":-1,"pointer":0,"kind":"up","x":1,"y":2})",
         "line 2: \"frame\" must be between 0"},
        {"fractional frame",
         std::string(kHeader) + "\n" + R"({"frame":1.5,"pointer":0,"kind":"up","x":1,"y":2})",
         "line 2: \"frame\" must be a whole number"},
        {"frames going backwards",
         std::string(kHeader) + "\n" + ok + "\n" + R"({"frame":3,"pointer":0,"kind":"up","x":1,"y":2})",
         "line 3: frame 3 comes after frame 4"},
        {"pointer id out of range",
         std::string(kHeader) + "\n" + R"({"frame":4,"pointer":1073741824,"kind":"up","x":1,"y":2})",
         "line 2: \"pointer\" must be between 0 and 1073741823"},
        {"negative pointer id",
         std::string(kHeader) + "\n" + R"({"frame":4,"pointer":-2,"kind":"up","x":1,"y":2})",
         "line 2: \"pointer\" must be between"},
        {"position not a number",
         std::string(kHeader) + "\n" + R"({"frame":4,"pointer":0,"kind":"up","x":"left","y":2})",
         "line 2: \"x\" must be a number"},
        {"frame beyond ten hours at 60 fps",
         std::string(kHeader) + "\n" + R"({"frame":1099511627776,"pointer":0,"kind":"up","x":1,"y":2})",
         "line 2: \"frame\" must be between 0 and 2160000"},
        {"step beyond ten hours", std::string(kHeader) + "\n" + ok + "\n" + R"({"frame":2160001,"dt":0.1})",
         "line 3: \"frame\" must be between 0 and 2160000"},
        {"negative step", std::string(kHeader) + "\n" + R"({"frame":0,"dt":-0.01})",
         "line 2: \"dt\" must be seconds from 0 to 1"},
        {"step of an hour", std::string(kHeader) + "\n" + R"({"frame":0,"dt":3600})",
         "line 2: \"dt\" must be seconds from 0 to 1"},
        {"two steps for one frame",
         std::string(kHeader) + "\n" + R"({"frame":3,"dt":0.02})" + "\n" + R"({"frame":3,"dt":0.03})",
         "line 3: frame 3 has a second time step"},
        {"step going backwards", std::string(kHeader) + "\n" + ok + "\n" + R"({"frame":2,"dt":0.02})",
         "line 3: frame 2 comes after frame 4"},
        {"position far off any screen",
         std::string(kHeader) + "\n" + R"({"frame":4,"pointer":0,"kind":"up","x":1,"y":1e300})",
         "line 2: \"y\" is out of range"},
    };
    // The error string is new for each case, so a message left by an earlier case cannot satisfy
    // the search.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseText(c.text, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << " said: " << error;
    }
}

TEST(InputRecording, AHugeFileIsRefusedAtTheLineThatGoesTooFar) {
    const std::string ok = R"({"frame":4,"pointer":0,"kind":"down","x":1,"y":2})";
    std::string error;
    // One endless line: refused without reading it all.
    std::string endless = std::string(kHeader) + "\n" + ok + "\n" + std::string(8 << 20, ' ');
    EXPECT_FALSE(ParseText(endless, error));
    EXPECT_NE(error.find("line 3: longer than 1024 characters"), std::string::npos) << error;

    std::string many = std::string(kHeader) + "\n";
    for (int i = 0; i < 11; ++i) many += ok + "\n";
    EXPECT_TRUE(ParseText(many, error, {.maxEvents = 11})) << error;
    EXPECT_FALSE(ParseText(many, error, {.maxEvents = 10}));
    EXPECT_NE(error.find("line 12: more than 10 events"), std::string::npos) << error;
}

TEST(InputRecording, AMissingFileOrAFolderSaysWhichFile) {
    TestSupport::ScratchFolder dir;
    std::string error;
    EXPECT_FALSE(InputRecording::Load(dir.Path() / "nothing.jsonl", error));
    EXPECT_NE(error.find("nothing.jsonl"), std::string::npos) << error;
    // Cleared so that the text found below can only come from the second Load.
    error.clear();
    EXPECT_FALSE(InputRecording::Load(dir.Path(), error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

// What the app reports as delivered is what was queued, in order, at the frame it reached the event
// system; playing that back through the queue delivers the same events at the same frames.
TEST(InputRecording, AReplayThroughTheAppsQueueDeliversWhatWasRecorded) {
    // Two pointers overlap, frame 2 holds three events whose order matters, and frames 1, 3 and 4
    // hold none, so both grouping and gaps are covered.
    const std::vector<RecordedPointer> script = {
        {0, 0, PointerAction::Down, {10, 10}},   {2, 0, PointerAction::Move, {20, 15}},
        {2, 3, PointerAction::Down, {300, 200}}, {2, 0, PointerAction::Up, {20, 15}},
        {5, 3, PointerAction::Up, {310, 190}},
    };
    auto run = [](const std::vector<RecordedPointer>& events) {
        App app;
        std::vector<RecordedPointer> delivered;
        // Declared after the app and the vector, so it is destroyed before them and its callback
        // cannot run once the vector it fills is gone.
        ScopedSubscription sub = app.OnPointerDelivered +=
            [&](const RecordedPointer& e) { delivered.push_back(e); };
        InputPlayer player(events);
        // Eight steps go past the last scripted frame, 5, so the player has nothing left when Done
        // is checked.
        for (int i = 0; i < 8; ++i) {
            // Events due at the current frame count are queued before Step, which delivers them
            // within that same frame. Queuing them after Step would make the delivered frame
            // numbers differ from the script.
            player.PlayDue(app.FrameCount(), [&](const RecordedPointer& e) {
                if (e.action == PointerAction::Down) app.QueuePointerDown(e.pointerId, e.position);
                if (e.action == PointerAction::Move) app.QueuePointerMove(e.pointerId, e.position);
                if (e.action == PointerAction::Up) app.QueuePointerUp(e.pointerId, e.position);
            });
            app.Step(1.0f / 60);
        }
        EXPECT_TRUE(player.Done());
        return delivered;
    };
    const auto first = run(script);
    ASSERT_EQ(first.size(), script.size());
    for (std::size_t i = 0; i < script.size(); ++i) EXPECT_TRUE(Same(first[i], script[i])) << "event " << i;
    // The delivered events become the script of a second run with a new App. Getting the same list
    // again shows that a recording of a replay does not drift.
    const auto again = run(first);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(Same(again[i], first[i])) << "event " << i;
}
