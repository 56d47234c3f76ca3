/*
 * Taps and drags flavours on the strip and checks what reaches the controller: its list of chosen
 * flavours, the event it sends, and the marks on the items. With one slot a new flavour replaces
 * the old one, and moving to a second slot fixes the first choice and marks it as being in the
 * bowl.
 */
#include "icecream/ZeliGameCreamIngredScrollItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "icecream/CreamRig.h"

namespace {

using CreamTest::CreamRig;

class ScrollItem : public CreamRig {
  protected:
    std::vector<std::string> Events() const { return _events; }
    // Records choices from this call on; flavours tapped earlier are not in the list.
    void Listen() {
        _sub = Gc().OnSelectCreamIngred += [this](const std::string& id) { _events.push_back(id); };
    }

  private:
    std::vector<std::string> _events;
    // Declared after the list its handler writes to, so it is destroyed first and the handler
    // cannot outlive the list.
    Velto::ScopedSubscription _sub;
};

TEST_F(ScrollItem, ATapChoosesTheFlavourWithItsPictureOnce) {
    Listen();
    TapFlavour("mint");
    EXPECT_TRUE(Item("mint").IsSelected());
    ASSERT_EQ(Chosen(), std::vector<std::string>{"mint"});
    // The choice carries the very sprite the item shows as its thumbnail.
    EXPECT_EQ(Gc().SelectedCreamIngreds[0].Sprite, Item("mint").srThumb->sprite);
    EXPECT_EQ(Played("tap"), 1);

    TapFlavour("mint");
    EXPECT_EQ(Events(), std::vector<std::string>{"mint"}) << "a chosen flavour ignores taps";
    EXPECT_EQ(Played("tap"), 1);
}

TEST_F(ScrollItem, ADragAlongTheStripIsNotATap) {
    const Platform::Vec2 at = Item("mint").GetNode().Position().XY();
    Down(at);
    Step();
    // Moving 0.6 units between press and release turns the gesture into a drag, so lifting the
    // finger chooses nothing.
    Move(at + Platform::Vec2{0.6f, 0});
    Step();
    Up(at + Platform::Vec2{0.6f, 0});
    Step();
    EXPECT_FALSE(Item("mint").IsSelected());
    EXPECT_TRUE(Chosen().empty());
}

TEST_F(ScrollItem, AnotherFlavourInTheOneSlotTakesTheMarkOfChoiceAway) {
    TapFlavour("mango");
    TapFlavour("cherry");
    EXPECT_FALSE(Item("mango").IsSelected());
    EXPECT_TRUE(Item("cherry").IsSelected());
    EXPECT_EQ(Chosen(), std::vector<std::string>{"cherry"});

    // Mango may be chosen again, and cherry is dropped in turn.
    TapFlavour("mango");
    EXPECT_TRUE(Item("mango").IsSelected());
    EXPECT_FALSE(Item("cherry").IsSelected());
}

TEST_F(ScrollItem, ASecondSlotMarksTheFlavourInTheBowlWhichThenIgnoresTaps) {
    TapFlavour("mango");
    EXPECT_FALSE(Mark().ActiveSelf());
    // Moving to slot 2 is what shows the mark, attached to the flavour chosen for slot 1.
    Gc().CurSelectedCreamIngred.Next(2);

    ASSERT_TRUE(Mark().ActiveSelf());
    EXPECT_EQ(Mark().Parent(), &Item("mango").GetNode());
    EXPECT_EQ(Mark().Position().XY(), Item("mango").GetNode().Position().XY());
    EXPECT_TRUE(Item("mango").IsSelected());

    Listen();
    TapFlavour("mango");
    EXPECT_TRUE(Events().empty());
    TapFlavour("mint");
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"mango", "mint"}));
    EXPECT_TRUE(Item("mango").IsSelected()) << "the second choice leaves the first one alone";
    EXPECT_EQ(Mark().Parent(), &Item("mango").GetNode());
}

}  // namespace
