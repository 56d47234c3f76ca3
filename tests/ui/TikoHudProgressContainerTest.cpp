/*
 * Checks a row of ingredient buttons that fill up step by step and together decide when the whole
 * set is done. The fixture supplies a template that builds each button, subscribes to the
 * completion events and initialises the container with two models, Mango and kiwi. Tests call Fill
 * with an id and an amount; the container finds the matching button, adds to its percentage, and
 * reports the button and finally the set as complete. Frames is needed only where the pulse
 * animation is checked.
 */
#include "ui/TikoHudProgressContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudRig.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "ui/TikoHudProgress.h"

namespace {

using HudRig::kDt;
using HudRig::SpriteOfUnits;
using Platform::Image;
using Platform::Node;
using Tiko::SpriteModel;
using Tiko::TikoHudProgress;
using Tiko::TikoHudProgressContainer;

// Adds a child with a rect of its own as well as the image, so that the picture's size can be read
// back from the node.
Image& ImageOn(Node& parent, const char* name) {
    Node& n = parent.CreateChild(name);
    n.AddComponent<Platform::UIRect>();
    return n.AddComponent<Image>();
}

// Progress buttons of 200 x 100 canvas units on the overlay canvas, one per ingredient picture. The
// pictures are 4 x 2 sprite units, 400 x 200 canvas units at their own size.
class ProgressContainerTest : public HudRig::HudScene {
  protected:
    ProgressContainerTest() {
        Node& panel = canvas->CreateChild("progress");
        panel.AddComponent<Platform::UIRect>();
        container = &panel.AddComponent<TikoHudProgressContainer>();
        // The images are created under the node passed in and wired to the progress component on
        // that same node, so filling or ticking one button leaves its neighbour's images alone.
        container->progressTemplate = {"button", [](Node& n) {
                                           n.AddComponent<Platform::UIRect>().sizeDelta = {200, 100};
                                           Image& fill = ImageOn(n, "fill");
                                           fill.type = Platform::ImageType::Filled;
                                           Image& content = ImageOn(n, "content");
                                           Image& tick = ImageOn(n, "tick");
                                           auto& progress = n.AddComponent<TikoHudProgress>();
                                           progress.imgFilled = &fill;
                                           progress.imgContent = &content;
                                           progress.imgTick = &tick;
                                       }};
        container->OnItemComplete += [this](const SpriteModel& m) { completed.push_back(m.id); };
        // Subscribing does not report the current value: dones stays empty until the set is
        // completed.
        container->IsDone.Subscribe([this](bool done) { dones.push_back(done); });
        container->InitContainer({Model("Mango"), Model("kiwi")});
    }

    static SpriteModel Model(const std::string& id) { return {id, SpriteOfUnits(4, 2)}; }
    // Buttons stand in the order of the models given to InitContainer, so 0 is Mango and 1 is
    // kiwi. The index is not checked.
    TikoHudProgress& Button(int i) const { return *container->Buttons()[static_cast<std::size_t>(i)]; }
    float FillOf(int i) const { return Button(i).imgFilled->fillAmount; }
    bool TickShown(int i) const { return Button(i).imgTick->GetNode().ActiveSelf(); }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) {
            app.Step(kDt);
            container->UpdateContainer(kDt);
        }
    }

    TikoHudProgressContainer* container = nullptr;
    std::vector<std::string> completed;
    std::vector<bool> dones;
};

// The mango field is the percentage expected on the first button after a fill of 0.25; it stays 0
// when the id matches no button.
struct IdCase {
    const char* name;
    const char* id;
    bool found;
    float mango;
};

void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgressFillByIdTest : public ProgressContainerTest, public ::testing::WithParamInterface<IdCase> {};

}  // namespace

TEST_F(ProgressContainerTest, EachModelGetsAnEmptyButtonWithItsPictureFittedToTheButton) {
    ASSERT_EQ(container->Buttons().size(), 2u);
    EXPECT_EQ(Button(0).Id(), "Mango");
    EXPECT_EQ(Button(1).Id(), "kiwi");
    // The button is 200 wide, so the picture becomes 200 x 0.8 = 160 wide, and its 2 to 1 shape
    // makes it 80 high.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Button(i).imgContent->sprite, Button(i).Model().sprite);
        // The larger side of the button times 0.8, the picture's proportions kept.
        EXPECT_EQ(Button(i).imgContent->GetNode().Rect()->Size(), (Platform::Vec2{160, 80}));
        EXPECT_EQ(FillOf(i), 0);
        EXPECT_FALSE(TickShown(i));
        EXPECT_FALSE(Button(i).IsComplete.Value());
    }
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(container->IsDone.Value());
}

TEST_F(ProgressContainerTest, AButtonFilledPastOneShowsAFullFillAndTheTickAndCompletesOnEveryFill) {
    EXPECT_TRUE(container->Fill("Mango", 0.5f));
    EXPECT_FLOAT_EQ(FillOf(0), 0.5f);
    EXPECT_FALSE(TickShown(0));
    EXPECT_TRUE(completed.empty());

    // Fills add up: 0.5 + 0.7 = 1.2. The image stops at 1 while the percentage keeps the excess.
    EXPECT_TRUE(container->Fill("Mango", 0.7f));
    EXPECT_FLOAT_EQ(Button(0).Percentage.Value(), 1.2f) << "the percentage itself is not clamped";
    EXPECT_EQ(FillOf(0), 1);
    EXPECT_TRUE(TickShown(0));
    EXPECT_EQ(completed, std::vector<std::string>{"Mango"});

    // The button is already complete, but while the set is not done a further fill is still
    // accepted and reports the completion again.
    container->Fill("Mango", 0.1f);
    EXPECT_EQ(completed, (std::vector<std::string>{"Mango", "Mango"}));
    EXPECT_TRUE(dones.empty()) << "the kiwi is not complete yet";
    EXPECT_FLOAT_EQ(FillOf(1), 0);
}

TEST_F(ProgressContainerTest, CompletingTheLastButtonMakesTheSetDoneAndLaterFillsChangeNothing) {
    // The lower case id matches, yet the event carries the id as the model spells it, Mango.
    container->Fill("mango", 1);
    container->Fill("kiwi", 1);
    EXPECT_EQ(completed, (std::vector<std::string>{"Mango", "kiwi"}));
    EXPECT_EQ(dones, std::vector<bool>{true});
    EXPECT_TRUE(container->AllDone());

    EXPECT_TRUE(container->Fill("kiwi", 1)) << "a done set answers yes to everything";
    // No button has this id, so before the set was done the answer would have been false. The
    // unchanged percentage and event count below show that the fills themselves are dropped.
    EXPECT_TRUE(container->Fill("grape", 1));
    EXPECT_FLOAT_EQ(Button(1).Percentage.Value(), 1);
    EXPECT_EQ(completed.size(), 2u);
}

TEST_P(ProgressFillByIdTest, FillFindsTheButtonWhateverTheCaseAndSurroundingSpaces) {
    EXPECT_EQ(container->Fill(GetParam().id, 0.25f), GetParam().found);
    EXPECT_FLOAT_EQ(Button(0).Percentage.Value(), GetParam().mango);
}

// An empty id is treated like an unknown one: Fill returns false and adds nothing.
INSTANTIATE_TEST_SUITE_P(Ids, ProgressFillByIdTest,
                         ::testing::Values(IdCase{"Exact", "Mango", true, 0.25f},
                                           IdCase{"OtherCaseAndSpaces", "  mANGO ", true, 0.25f},
                                           IdCase{"Unknown", "grape", false, 0},
                                           IdCase{"Empty", "", false, 0}));

TEST_F(ProgressContainerTest, AFillPulsesTheButtonAndLeavesItAtItsRestScale) {
    container->Fill("kiwi", 0.25f);
    Frames(1);
    const float grown = Button(1).GetNode().LocalScale().x;
    EXPECT_GT(grown, 1);
    EXPECT_LE(grown, 1.05f);
    EXPECT_EQ(Button(0).GetNode().LocalScale().x, 1) << "only the filled button pulses";
    // Seven frames in total, 7/16 of a second, are enough for the pulse to end. The scale is
    // compared exactly, so it must land on 1 and not merely near it.
    Frames(6);
    EXPECT_EQ(Button(1).GetNode().LocalScale().x, 1);
    EXPECT_EQ(Button(1).GetNode().LocalScale().y, 1);
}

TEST_F(ProgressContainerTest, AModelWithoutAPictureKeepsTheOneShown) {
    TikoHudProgress& mango = Button(0);
    const auto picture = mango.imgContent->sprite;
    // Only the picture is kept when the new model has none; the id is replaced, and its case is
    // stored as given.
    mango.SetModel({"mango", nullptr});
    EXPECT_EQ(mango.imgContent->sprite, picture);
    EXPECT_EQ(mango.Id(), "mango");
}
