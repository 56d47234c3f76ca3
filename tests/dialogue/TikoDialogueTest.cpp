/*
 * Drives a dialogue bubble and its controller through whole conversations: typing, Next, Skip,
 * taps, language choice, and the moves that show and hide it. Most tests use the DialogueScene
 * fixture, whose bubble is already initialised; they then set a model, show the bubble and call
 * StartTyping, in that order. The checks compare visible text, button states and the sequence of
 * controller events. Time passes only when a test steps frames, so the frame counts follow from
 * the 1/64 s step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogueRig.h"

namespace {

using DialogueRig::Chunk;
using DialogueRig::DialogueScene;
using DialogueRig::kFramesPerLetter;
using DialogueRig::Near;

// Gives English a first, a middle and a last chunk, the middle one with two lines. French has a
// single chunk, so a wrong language choice would show.
Tiko::TikoDialogueConfig ThreeChunks() {
    Tiko::TikoDialogueConfig config;
    config.data.push_back({.langId = "en", .chunks = {Chunk({"ab"}), Chunk({"cd", "e"}), Chunk({"f"})}});
    config.data.push_back({.langId = "fr", .chunks = {Chunk({"salut"})}});
    return config;
}

// Every controller event in order, as "name index".
struct EventLog {
    // The handlers capture this, so a log must stay where it was built. Create it before
    // StartTyping, which raises "next 0".
    explicit EventLog(Tiko::TikoDialogueController& c) {
        subs.emplace_back(c.OnNext += [this](int i) { log.push_back("next " + std::to_string(i)); });
        subs.emplace_back(c.OnSkip += [this](int i) { log.push_back("skip " + std::to_string(i)); });
        subs.emplace_back(c.OnWriterDone += [this](int i) { log.push_back("done " + std::to_string(i)); });
        subs.emplace_back(c.OnComplete += [this](int i) { log.push_back("complete " + std::to_string(i)); });
    }
    std::vector<std::string> log;
    // Declared after log, so the subscriptions end before the vector they write to is destroyed.
    std::vector<Velto::ScopedSubscription> subs;
};

TEST_F(DialogueScene, InitHidesTheBubbleAndEmptiesItsText) {
    EXPECT_FALSE(bubble->GetNode().ActiveInHierarchy());
    EXPECT_EQ(bubble->txt->text, "");
    // -1 means that no chunk has started; the first one is 0.
    EXPECT_EQ(Ctrl().CurTextIdx, -1);
}

TEST_F(DialogueScene, ConversationTypesChunksInOrderAndEndsOnTheLast) {
    bubble->SetModel(ThreeChunks());
    bubble->ShowAtBottomScreen(0);
    EventLog events(Ctrl());
    bubble->StartTyping();

    EXPECT_TRUE(Active(bubble->btnSkip));
    EXPECT_TRUE(Active(bubble->btnNext)) << "Next is offered while a chunk that is not the last types";
    Frames(kFramesPerLetter);
    EXPECT_EQ(bubble->txt->text, "a");
    EXPECT_TRUE(Active(bubble->btnNext));
    Frames(kFramesPerLetter);
    EXPECT_EQ(bubble->txt->text, "ab");
    // Both letters are on screen after four frames. The buttons are checked two frames later, once
    // the writer has also finished.
    Frames(kFramesPerLetter);
    EXPECT_FALSE(Active(bubble->btnSkip));
    EXPECT_TRUE(Active(bubble->btnNext));

    bubble->Next();
    EXPECT_EQ(Ctrl().CurTextIdx, 1);
    EXPECT_EQ(bubble->txt->text, "");
    EXPECT_TRUE(Active(bubble->btnSkip));
    EXPECT_TRUE(Active(bubble->btnNext));
    TypeToEnd();
    EXPECT_EQ(bubble->txt->text, "cd<br>e");
    EXPECT_TRUE(Active(bubble->btnNext));

    bubble->Next();
    EXPECT_TRUE(Active(bubble->btnSkip));
    EXPECT_FALSE(Active(bubble->btnNext)) << "the last chunk never offers Next, even while typing";
    TypeToEnd();
    EXPECT_EQ(bubble->txt->text, "f");
    EXPECT_FALSE(Active(bubble->btnNext));
    EXPECT_FALSE(Active(bubble->btnSkip));
    // On the last chunk Next returns false and leaves the index alone, so no "next 3" appears in
    // the log.
    EXPECT_FALSE(Ctrl().Next());
    EXPECT_EQ(Ctrl().CurTextIdx, 2);
    EXPECT_EQ(events.log, (std::vector<std::string>{"next 0", "done 0", "next 1", "done 1", "next 2",
                                                    "done 2", "complete 2"}));
}

TEST_F(DialogueScene, NextButtonStaysHiddenInEveryStateWhenNextIsDisabled) {
    bubble->SetModel(ThreeChunks()).EnableNext(false);
    bubble->ShowAtBottomScreen(0);
    bubble->StartTyping();
    for (int chunk = 0; chunk < 3; ++chunk) {
        // Twenty frames cover both the typing and the finished state: even the seven characters of
        // "cd<br>e" need only fourteen at two frames each.
        for (int i = 0; i < 20; ++i) {
            app->Step(DialogueRig::kDt);
            ASSERT_FALSE(Active(bubble->btnNext)) << "chunk " << chunk << " frame " << i;
        }
        // On the third pass this is a Next on the last chunk, which has nowhere to go; the button
        // must stay hidden then too.
        bubble->Next();
        ASSERT_FALSE(Active(bubble->btnNext));
    }
    bubble->EnableNext(true);
    EXPECT_FALSE(Active(bubble->btnNext)) << "the last chunk never offers Next";
}

TEST_F(DialogueScene, TapsSkipTypingThenAdvanceThenEndTheConversation) {
    bubble->SetModel(ThreeChunks());
    EventLog events(Ctrl());
    std::vector<bool> answers;
    // The bubble only reports the tap; this handler turns it into a skip or an advance and keeps
    // the answer.
    Velto::ScopedSubscription tap = bubble->OnTap += [&] { answers.push_back(Ctrl().SkipOrNext()); };
    bubble->ShowAtBottomScreen(0);
    // The opening move takes 13 frames, so the bubble is at rest before the first tap.
    Frames(20);
    bubble->StartTyping();

    Frames(kFramesPerLetter);
    TapBubble();  // typing chunk 0: finish it
    EXPECT_EQ(bubble->txt->text, "ab");
    EXPECT_FALSE(Active(bubble->btnSkip));
    TapBubble();  // chunk 0 complete: advance
    EXPECT_EQ(Ctrl().CurTextIdx, 1);
    TapBubble();  // skip chunk 1 at once: both lines
    EXPECT_EQ(bubble->txt->text, "cd<br>e");
    TapBubble();
    TypeToEnd();  // chunk 2 finishes by itself: one tap is enough to end
    TapBubble();
    Frames(20);
    // One answer per tap: skip 0, advance to 1, skip 1, advance to 2, then false because nothing
    // follows the finished last chunk.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, false}));
    // A skip raises "done" before "skip". Chunk 2 typed itself out, so it has no "skip" entry.
    EXPECT_EQ(events.log, (std::vector<std::string>{"next 0", "done 0", "skip 0", "next 1", "done 1",
                                                    "skip 1", "next 2", "done 2", "complete 2"}));
}

TEST_F(DialogueScene, FindsTheConversationWhateverTheCaseAndSpacesOfTheLanguageId) {
    Tiko::TikoDialogueConfig config;
    config.data.push_back({.langId = "en", .chunks = {Chunk({"hello"})}});
    config.data.push_back({.langId = "  fr ", .chunks = {Chunk({"bonjour"})}});
    Locale().SelectedLang.Next("FR");
    bubble->SetModel(config);
    bubble->ShowAtBottomScreen(0);
    bubble->StartTyping();
    // Completes the text at once, so the whole word can be compared without stepping frames.
    bubble->Skip();
    EXPECT_EQ(bubble->txt->text, "bonjour");
}

TEST_F(DialogueScene, ALanguageWithoutAConversationShowsNothing) {
    Locale().SelectedLang.Next("de");
    bubble->SetModel(ThreeChunks());
    bubble->ShowAtBottomScreen(0);
    bubble->StartTyping();
    // Fifty frames are about 0.78 s, time enough for dozens of letters if a conversation had been
    // picked by mistake.
    Frames(50);
    bubble->Skip();
    EXPECT_EQ(bubble->txt->text, "");
    EXPECT_FALSE(Ctrl().SkipOrNext());
    EXPECT_FALSE(Active(bubble->btnNext));
}

TEST(TikoDialogueConfig, LooksUpLanguagesByTheirStandardForm) {
    Tiko::TikoDialogueConfig config;
    config.data.push_back({.langId = "EN "});
    config.data.push_back({.langId = "en"});
    // Both entries reduce to the same id and the first wins. Comparing addresses tells them apart,
    // and shows that the result points into config.data.
    EXPECT_EQ(config.GetModelByLanguage(" en"), &config.data[0]);
    EXPECT_EQ(config.GetModelByLanguage("it"), nullptr);
}

TEST(TikoDialogueController, DoesNothingBeforeItStarts) {
    Tiko::TikoDialogueController c;
    c.SetModel({Chunk({"a"})});
    EXPECT_FALSE(c.Next());
    c.Skip();
    // A full second would type fifty letters at 0.02 s each, so empty text proves that SetModel
    // alone does not start the writer.
    c.Update(1.0f);
    EXPECT_EQ(c.CurText.Value(), "");
    EXPECT_EQ(c.CurTextIdx, -1);
}

TEST_F(DialogueScene, ShowsAtTheBottomOfTheScreenWithAShortMove) {
    int done = 0;
    bubble->ShowAtBottomScreen(0.5f, [&] { ++done; });
    EXPECT_TRUE(bubble->GetNode().ActiveInHierarchy());
    // The screen's bottom edge is y = -5; the bubble rests half its height above it.
    EXPECT_TRUE(Near(BubblePos(), {0, -5.0f + 1.0f + 0.5f - 1.0f}));
    // Twelve frames are 0.1875 s, just short of the 0.2 s move; thirteen are 0.203 s.
    Frames(12);
    EXPECT_EQ(done, 0);
    Frames(1);  // 0.2 s is over on the thirteenth frame
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Near(BubblePos(), {0, -3.5f}));
    EXPECT_FALSE(bubble->IsMoving());
    Frames(10);
    EXPECT_EQ(done, 1);
}

TEST_F(DialogueScene, ShowsAtTheTopAndBesideASprite) {
    bubble->ShowAtTopScreen(0);
    // The bubble rests at 5 - 1 = 4 and comes in from one unit above.
    EXPECT_TRUE(Near(BubblePos(), {0, 5.0f - 1.0f + 1.0f}));
    Frames(13);
    EXPECT_TRUE(Near(BubblePos(), {0, 4.0f}));

    // The rock spans x -4..-2 around y 1; the bubble is 4 wide.
    bubble->ShowAtRight(*rock->GetComponent<Platform::SpriteRenderer>());
    // The rock's right edge at -2 plus half the bubble's width gives a resting x of 0, at the
    // rock's own height. The move starts one unit further right.
    EXPECT_TRUE(Near(BubblePos(), {1.0f, 1.0f}));
    Frames(13);
    EXPECT_TRUE(Near(BubblePos(), {0.0f, 1.0f}));
}

TEST_F(DialogueScene, HidesUpwardsOrDownwardsAndThenDeactivates) {
    struct Case {
        bool up;
        Platform::Vec2 end;
    };
    // The second case shows the bubble again after the first has deactivated it, so it also relies
    // on showing to reactivate the node. Upwards, the end is the screen's top edge at 5 plus half
    // the height, 6.
    for (const Case c : {Case{true, {0, 6}}, Case{false, {0, -4}}}) {
        bubble->ShowAtBottomScreen(0);
        Frames(13);
        int done = 0;
        if (c.up)
            bubble->HideToTop([&] { ++done; });
        else
            bubble->HideToBottom([&] { ++done; });
        Frames(12);
        // The node has to stay active while it moves; the callback and the deactivation both come
        // with the thirteenth frame.
        EXPECT_TRUE(bubble->GetNode().ActiveInHierarchy());
        Frames(1);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(bubble->GetNode().ActiveInHierarchy());
        EXPECT_TRUE(Near(BubblePos(), c.end)) << (c.up ? "up" : "down");
    }
}

TEST_F(DialogueScene, ResetTransformRestoresTheTextSizeAndScaleOfInit) {
    bubble->SetFontSize(20).SetScale(2.0f);
    EXPECT_EQ(bubble->txt->fontSize, 20);
    EXPECT_FLOAT_EQ(bubble->GetNode().LocalScale().y, 2.0f);
    bubble->ResetTransform();
    EXPECT_EQ(bubble->txt->fontSize, 40);
    EXPECT_FLOAT_EQ(bubble->GetNode().LocalScale().x, 1.0f);
}

}  // namespace
