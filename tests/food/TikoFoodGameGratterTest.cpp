/*
 * Works a grater over a dish with simulated drags and checks the pieces it makes, the sliding
 * cheese and the finished state. Grating needs both time and a held drag, so the tests step frames
 * and repeat the move even when the finger stays put. The grater hands its pieces to the dish,
 * whose list the tests read, and finishing the grater also reports the dish as done. A drag begins
 * with Hold(), and `grip` keeps the finger's last place for later moves and the release.
 */
#include "food/TikoFoodGameGratter.h"

#include <gtest/gtest.h>

#include <string>

#include "FoodRig.h"
#include "food/TikoFoodGameGratterPiece.h"
#include "food/TikoFoodGameGratterTarget.h"
#include "input/VDraggable.h"
#include "platform/io/Resources.h"
#include "platform/render/ParticleSystem.h"

using namespace FoodTest;
using Platform::Node;
using Platform::Vec2;
using Tiko::Food::TikoFoodGameGratter;
using Tiko::Food::TikoFoodGameGratterPiece;
using Tiko::Food::TikoFoodGameGratterTarget;

namespace {

constexpr Vec2 kGrater{0, 1};
constexpr Vec2 kCheese{0, -0.5f};  // on the grater's face
// Added to and taken from the resting place, this gives a path of 0.6 in all. That is less than
// the unit kept between pieces, so a grater held still makes only one.
constexpr Vec2 kSlide{0.3f, 0};

Platform::NodeTemplate Effect(const std::string& name, bool loop) {
    return {name, [loop](Node& n) {
                auto& ps = n.AddComponent<Platform::ParticleSystem>();
                ps.loop = loop;
                ps.duration = 0.2f;
                ps.rateOverTime = 50;
                ps.startLifetimeMin = ps.startLifetimeMax = 0.3f;
            }};
}

// A dish under a grater with cheese on it; the cheese slides 0.3 units either way.
class GrateTest : public FoodScene {
  protected:
    void SetUp() override {
        FoodScene::SetUp();
        for (const char* s : {"grate", "done"}) AddSound(s);
        AddPicture("kitchen/cheese");
        AddPicture("kitchen/cheese_grated");
        particleTemplates = {
            {.particleTemplate = Effect("flakes", true), .id = "flakes", .cloneWhenEmpty = true},
            {.particleTemplate = Effect("sparkle", false), .id = "sparkle"}};
        food = [](Node& root, Node&) {
            Node& dish = root.CreateChild("Dish");
            dish.SetPosition({0, -3, 0});
            auto& target = dish.AddComponent<TikoFoodGameGratterTarget>();
            target.parentPieces = &dish.CreateChild("Pieces");
            target.templatePiece = {"Piece", [](Node& n) {
                                        n.AddComponent<TikoFoodGameGratterPiece>().sr =
                                            &n.AddComponent<Platform::SpriteRenderer>();
                                    }};
            target.particleDone = "sparkle";
            target.sfxDone = "done";
            Node& melt = dish.CreateChild("Melt");
            target.srMelt = &melt.AddComponent<Platform::SpriteRenderer>();
            // Hidden at first, so the melting test can see it come on.
            melt.SetActive(false);

            Node& node = root.CreateChild("Grater");
            node.SetPosition({kGrater.x, kGrater.y, 0});
            // Centred on the node, the box spans x from -1 to 1 and y from -0.5 to 2.5, so a press
            // at kGrater lands inside it.
            node.AddComponent<Platform::BoxCollider2D>().size = {2, 3};
            node.AddComponent<Velto::TwoDee::VDraggable>();
            auto& grater = node.AddComponent<TikoFoodGameGratter>();
            Node& cheese = node.CreateChild("Cheese");
            cheese.SetLocalPosition({kCheese.x, kCheese.y, 0});
            grater.srObject = &cheese.AddComponent<Platform::SpriteRenderer>();
            grater.srObject->sprite = Platform::Resources::LoadSprite("kitchen/cheese");
            grater.sprGrated = Platform::Resources::LoadSprite("kitchen/cheese_grated");
            grater.offsetGratingObj = kSlide;
            grater.target = &target;
            grater.particleGrating = "flakes";
            grater.sfxGrating = "grate";
        };
        Boot();
    }

    TikoFoodGameGratter& Grater() const { return *NodeAt("Food/Grater").GetComponent<TikoFoodGameGratter>(); }
    TikoFoodGameGratterTarget& Dish() const {
        return *NodeAt("Food/Dish").GetComponent<TikoFoodGameGratterTarget>();
    }
    // Local to the grater, so that carrying the grater does not count as sliding.
    Vec2 CheeseLocal() const { return NodeAt("Food/Grater/Cheese").LocalPosition().XY(); }
    std::string CheesePicture() const {
        auto& sprite = Grater().srObject->sprite;
        return sprite ? sprite->name : "";
    }
    int Playing(const std::string& effect) const {
        int n = 0;
        for (auto* ps : NodeAt("Particles").GetComponentsInChildren<Platform::ParticleSystem>(true))
            if (ps->GetNode().Name() == effect && ps->GetNode().ActiveInHierarchy() && ps->IsPlaying()) ++n;
        return n;
    }

    /// Takes the grater by its middle and starts dragging it there.
    void Hold() {
        // The press is followed by a small move to begin the drag. The first piece is already
        // there when this returns, before any frame has been stepped.
        Down(kGrater);
        Move(kGrater + Vec2{0.25f, 0});
        grip = kGrater + Vec2{0.25f, 0};
    }
    /// Frames of dragging with the grater held at `to`.
    void DragTo(Vec2 to, int frames = 1) {
        // The frame comes first and the move after it, even to the same point, which keeps the
        // drag going while the finger is held still.
        for (int i = 0; i < frames; ++i) {
            Step();
            Move(to);
        }
        grip = to;
    }
    Vec2 grip{0, 0};
};

}  // namespace

TEST_F(GrateTest, DraggingInPlaceGratesOnePieceAndAUnitAwayTheNext) {
    Hold();
    // A crossing takes 16 frames, so 40 make two and a half: the cheese has been at both ends of
    // its path.
    DragTo(grip, 40);
    ASSERT_EQ(Dish().Pieces().size(), 1u) << "the cheese slides less than a unit on the grater";
    // The piece appears at the height of the cheese, 1 - 0.5 = 0.5, although it belongs to the
    // dish at y = -3.
    EXPECT_TRUE(Near(Dish().Pieces()[0]->GetNode().Position().y, kGrater.y + kCheese.y));
    EXPECT_EQ(Playing("flakes"), 1);
    EXPECT_TRUE(Sfx().IsSoundPlaying("grate"));

    DragTo(grip + Vec2{0.4f, 0}, 4);
    EXPECT_EQ(Dish().Pieces().size(), 1u);
    // `grip` has moved along, so the grater is now 0.4 + 1.5 = 1.9 from where it was first held.
    // Even if the slide takes back its full 0.6, 1.3 remains, which is more than the unit needed.
    DragTo(grip + Vec2{1.5f, 0}, 4);
    EXPECT_EQ(Dish().Pieces().size(), 2u);
    for (auto* a : Dish().Pieces())
        for (auto* b : Dish().Pieces())
            if (a != b) {
                EXPECT_GE(Vec2::Distance(a->GetNode().Position().XY(), b->GetNode().Position().XY()), 1.0f);
            }
    Up(grip);
    EXPECT_EQ(Playing("flakes"), 0) << "the effect ends with the drag";
}

TEST_F(GrateTest, APieceFadesInOnItsOwn) {
    Hold();
    ASSERT_EQ(Dish().Pieces().size(), 1u);
    Up(grip);
    TikoFoodGameGratterPiece& piece = *Dish().Pieces()[0];
    EXPECT_TRUE(Near(piece.sr->color.a, 0));
    // The finger is already up, so the fade runs without a drag: part way after 4 frames and
    // complete by 12.
    Step(4);
    EXPECT_GT(piece.sr->color.a, 0.1f);
    EXPECT_LT(piece.sr->color.a, 1);
    Step(8);
    EXPECT_TRUE(Near(piece.sr->color.a, 1));
    EXPECT_FALSE(piece.IsFading());
}

TEST_F(GrateTest, TheCheeseSlidesOnlyWhileDraggedAndLooksGratedFromItsFirstTurn) {
    Step(40);
    EXPECT_TRUE(Near(CheeseLocal().x, kCheese.x));
    EXPECT_EQ(CheesePicture(), "kitchen/cheese");

    Hold();
    DragTo(grip, 8);  // a quarter second: half way across
    // Dragging starts the cheese at the left end, x = -0.3. Half of the 0.6 path brings it to 0,
    // give or take 0.05.
    EXPECT_TRUE(Near(CheeseLocal().x, kCheese.x - kSlide.x + 2 * kSlide.x * 0.5f, 0.05f));
    EXPECT_EQ(CheesePicture(), "kitchen/cheese") << "no turn yet";
    // Makes 17 frames in all, one more than a full crossing, so the first turn is behind it.
    DragTo(grip, 9);
    EXPECT_EQ(CheesePicture(), "kitchen/cheese_grated");
    Up(grip);
    const float stoppedAt = CheeseLocal().x;
    Step(20);
    EXPECT_TRUE(Near(CheeseLocal().x, stoppedAt)) << "let go, the cheese rests";
}

TEST_F(GrateTest, AfterForceDoneTheGraterCannotBeDraggedAndEveryPieceShows) {
    int doneReports = 0;
    // Counts only reports of true, so a change back to false would not add to it.
    Dish().IsDone.Subscribe([&](bool done) { doneReports += done ? 1 : 0; });
    Hold();
    DragTo(grip);
    DragTo(grip + Vec2{2, 0});
    ASSERT_EQ(Dish().Pieces().size(), 2u);
    ASSERT_TRUE(Grater().HasParticle());

    // Called in the middle of a drag on purpose: the finger is not lifted until the end of the
    // test.
    Grater().ForceDone();
    EXPECT_EQ(doneReports, 1);
    EXPECT_TRUE(Grater().Disabled());
    EXPECT_FALSE(Grater().HasParticle());
    Step();
    EXPECT_EQ(Playing("flakes"), 0);
    EXPECT_GE(Playing("sparkle"), 1);
    EXPECT_TRUE(Sfx().IsSoundPlaying("done"));
    // The second piece is only a frame old, and the fading test finds a piece still part way after
    // 4 frames. Full alpha here therefore means that the fade was cut short.
    for (auto* piece : Dish().Pieces()) {
        EXPECT_TRUE(piece->GetNode().ActiveInHierarchy());
        EXPECT_TRUE(Near(piece->sr->color.a, 1)) << "at once, not fading";
    }

    // Goes on with the drag that was running when ForceDone came; it must no longer move the
    // grater or add a piece.
    const Vec2 at = NodeAt("Food/Grater").Position().XY();
    DragTo(at + Vec2{3, 0}, 4);
    Up(at + Vec2{3, 0});
    EXPECT_TRUE(Near(NodeAt("Food/Grater").Position().x, at.x));
    EXPECT_EQ(Dish().Pieces().size(), 2u);
    Grater().ForceDone();
    EXPECT_EQ(doneReports, 1) << "done once";
}

TEST_F(GrateTest, MeltingSwapsThePiecesForTheMeltedLook) {
    Hold();
    DragTo(grip);
    Up(grip);
    Dish().Melt();
    // The pieces are hidden together by switching off their parent.
    EXPECT_FALSE(NodeAt("Food/Dish/Pieces").ActiveSelf());
    EXPECT_TRUE(NodeAt("Food/Dish/Melt").ActiveSelf());
}
