/*
 * Checks the Game scene as a whole: choosing flavours, recipe verdicts, page changes with their
 * cover and sounds, the recipe book, leaving the game, and the layout on several screen sizes. A
 * test starts the scene, acts through the controller or taps a node found by name, lets a number
 * of frames pass and reads the result. Engine systems such as the play counter live on when the
 * scene is loaded again, while scene objects have to be fetched anew. The layout tests reopen the
 * app for each display and compare boxes gathered over many frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/VEngine.h"
#include "food/TikoFoodGameButton.h"
#include "food/TikoFoodGamePageBase.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/ZeliGameController.h"
#include "icecream/ZeliGameTalkingPanda.h"
#include "icecream/ZeliMoreGames.h"
#include "icecream/ZeliRecipeBook.h"
#include "icecream/ZeliRecipeBookItem.h"
#include "icecream/ZeliSystem.h"
#include "locale/VLocaleSystem.h"
#include "platform/App.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "scenes/GameScenes.h"
#include "scenes/MoreGamesTemplate.h"
#include "scenes/SceneRig.h"
#include "shell/IReviewController.h"
#include "ui/TikoTextInfo.h"

namespace {

using Platform::Node;
using Platform::Vec2;
using Tiko::IceCream::ZeliGameController;

/// The real "Game" scene, started from the command line's point of view.
class GameScene : public SceneTest::IceCreamRig {
  protected:
    void Start(const std::string& mode = "make") { StartGame(mode, 2); }
    // Loads the scene again inside the running engine, so recipes unlocked and games counted so
    // far are kept.
    void Reload() { Load("Game"); }

    // The book is reached as an engine system rather than by node name, so a test can also use it
    // while it is closed.
    Tiko::IceCream::ZeliRecipeBook& Book() const {
        return *Velto::VEngine::Instance()->GetSystem<Tiko::IceCream::ZeliRecipeBook>();
    }
};

TEST_F(GameScene, WithOneSlotTheNewestFlavourReplacesTheLastAndTheSameOneChangesNothing) {
    Start();
    std::vector<std::string> raised;
    // The handler writes to raised by reference, so raised is declared first: locals are destroyed
    // in reverse order, and the subscription goes before the list does.
    auto sub = Gc().OnSelectCreamIngred += [&](const std::string& id) { raised.push_back(id); };
    Gc().SelectCreamIngred("mango", nullptr);
    Gc().SelectCreamIngred("banana", nullptr);
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"banana"}));
    Gc().SelectCreamIngred("banana", nullptr);
    // Two entries for three calls: choosing banana while it is already chosen raises no event.
    EXPECT_EQ(raised, (std::vector<std::string>{"mango", "banana"}));
}

TEST_F(GameScene, WithTwoSlotsOnlyTheSecondFlavourIsEverReplaced) {
    Start();
    Gc().SelectCreamIngred("mango", nullptr);
    // Mango was chosen with one slot and stays when a second is opened; cherry then fills the new
    // slot and lemon takes cherry's place.
    Gc().CurSelectedCreamIngred.Next(2);
    Gc().SelectCreamIngred("cherry", nullptr);
    Gc().SelectCreamIngred("lemon", nullptr);
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"mango", "lemon"}));
}

TEST_F(GameScene, TheCaptionShowsTheChosenFlavoursName) {
    Start();
    Gc().SelectCreamIngred("mango", nullptr);
    Frames(4);
    EXPECT_EQ(Gc().txtInfo->txt->text, "MANGO");
    // Names follow the chosen language.
    Velto::VEngine::Instance()->GetSystem<Velto::VLocaleSystem>()->SelectedLang.Next("fr");
    // No frame runs between this choice and the check, so the caption's text has to be set within
    // the call itself.
    Gc().SelectCreamIngred("banana", nullptr);
    EXPECT_EQ(Gc().txtInfo->txt->text, "BANANE");
    // An id the catalogue does not know is still chosen, with an empty caption.
    Gc().SelectCreamIngred("pickle", nullptr);
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"pickle"}));
}

TEST_F(GameScene, AMatchingMixPublishesItsVerdictAndANonMatchingOneNothing) {
    Start();
    int published = 0;
    // The count must still be 0 after the pickle mix, so subscribing may not call the handler with
    // the current empty value either.
    auto sub = Gc().NewUnlockedRecipeStatus.Subscribe([&](const auto&) { ++published; });
    Gc().SelectCreamIngred("pickle", nullptr);
    Gc().TryCombineIngredsIntoRecipe();
    EXPECT_EQ(published, 0);
    EXPECT_FALSE(Gc().NewUnlockedRecipeStatus.Value().has_value());

    // With one slot mango takes the place of pickle, so the second attempt mixes mango alone.
    Gc().SelectCreamIngred("mango", nullptr);
    Gc().TryCombineIngredsIntoRecipe();
    ASSERT_TRUE(Gc().NewUnlockedRecipeStatus.Value().has_value());
    EXPECT_EQ(Gc().NewUnlockedRecipeStatus.Value()->Recipe.id, "mango");
    EXPECT_TRUE(Gc().NewUnlockedRecipeStatus.Value()->IsNew);
}

TEST_F(GameScene, TheBadgeCountsNewRecipesAndHidesOnceTheBookOpens) {
    Start();
    EXPECT_FALSE(Named("Badge").ActiveSelf()) << "nothing discovered yet";
    Recipes().TryUnlockRecipe({"mango"});
    Recipes().TryUnlockRecipe({"banana"});
    // The badge is read after a fresh load, which tests the count that a starting scene works out
    // from the recipes already unlocked.
    Reload();
    ASSERT_TRUE(Named("Badge").ActiveSelf());
    EXPECT_EQ(Named("Badge").FindDeep("Count")->GetComponent<Platform::Text>()->text, "2");

    Frames(20);  // the button is tappable once the scene is up
    Tap(Named("BtnRecipeBook"));
    Frames(20);
    EXPECT_FALSE(Named("Badge").ActiveSelf());
    EXPECT_TRUE(Book().GetNode().ActiveSelf());
}

TEST_F(GameScene, APageChangeFadesTheCoverAwayAndAnotherDuringItStartsItAgain) {
    Start();
    auto& cover = *Named("Transition").GetComponent<Platform::SpriteRenderer>();
    EXPECT_FALSE(cover.GetNode().ActiveSelf());
    Gc().NextPage();
    EXPECT_EQ(Gc().CurPage(), 1);
    EXPECT_TRUE(cover.GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(cover.color.a, 1);
    Frames(4);  // 0.125 s of 0.3
    EXPECT_LT(cover.color.a, 0.7f);
    Gc().NextPage();
    EXPECT_FLOAT_EQ(cover.color.a, 1) << "a change under the cover starts it from opaque";
    EXPECT_EQ(Gc().CurPage(), 2);
    // Ten frames, 0.3125 s, have now passed since the first change, so a cover that had not been
    // started again would already be gone.
    Frames(6);  // 0.1875 s: not done yet, the first cover would have been
    EXPECT_TRUE(cover.GetNode().ActiveSelf());
    // Twelve frames, 0.375 s, after the second change its own 0.3 s are over too.
    Frames(6);
    EXPECT_FALSE(cover.GetNode().ActiveSelf());
    EXPECT_FALSE(Gc().IsTransitioning());
}

TEST_F(GameScene, OneOfThePageChangeSoundsPlaysOnceAsTheCoverClears) {
    Start();
    Frames(20);
    // Every voice of a page-change sound heard since the change, by id (short clips end and free theirs).
    std::set<int> heard;
    // Looks at the voices after each single frame, since a clip that starts and ends between two
    // looks would be missed. The set keeps a voice heard over many frames as one entry.
    const auto listen = [&](int frames, int sinceId) {
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            for (const auto& v : sound->Voices())
                if (v.id > sinceId &&
                    (v.clip.find("swish") != std::string::npos || v.clip.find("ding") != std::string::npos))
                    heard.insert(v.id);
        }
    };
    for (int change = 1; change <= 2; ++change) {
        SCOPED_TRACE(change);
        int before = 0;
        // The highest voice id so far marks the moment of the change: a sound still playing from
        // earlier has an id no greater than this and is left out.
        for (const auto& v : sound->Voices()) before = std::max(before, v.id);
        heard.clear();
        Gc().NextPage();
        listen(9, before);  // 0.28 s of the 0.3 s cover
        EXPECT_EQ(heard.size(), 0u) << "not while the cover still shows";
        // Eleven frames make 0.34 s, just past the end of the cover, so the sound has to start
        // within these two frames.
        listen(2, before);
        EXPECT_EQ(heard.size(), 1u);
        // About one more second of listening would catch a second sound that came late.
        listen(30, before);
        EXPECT_EQ(heard.size(), 1u) << "once per page change";
    }
}

TEST_F(GameScene, MakeModeStartsOnMixingAndLosesTheButtonsOnTheDecoratePage) {
    Start("make");
    EXPECT_EQ(Gc().CurPage(), 0);
    EXPECT_EQ(Gc().Pages()[0]->id, "mixing");
    Frames(20);
    EXPECT_TRUE(Named("BtnHome").ActiveSelf());
    EXPECT_TRUE(Named("BtnRecipeBook").ActiveSelf());
    Gc().NextPage();
    EXPECT_EQ(Gc().Pages()[static_cast<std::size_t>(Gc().CurPage())]->id, "freezing");
    EXPECT_TRUE(Named("BtnHome").ActiveSelf());
    Gc().NextPage();
    // They slide up out of the top-left corner (86 px down from its edge) in 0.3 s, 10 frames.
    for (const char* name : {"BtnHome", "BtnRecipeBook"}) {
        // No frame has run since the page change, so the buttons must still stand at their
        // starting place.
        const Node& button = Named(name);
        EXPECT_TRUE(button.ActiveSelf()) << name << " must slide out, not vanish";
        EXPECT_FLOAT_EQ(button.Rect()->AnchoredPosition().y, -86) << name;
    }
    // Five frames are 0.16 s, about half of the slide from -86 to 174, so the position has to lie
    // strictly between the two ends.
    Frames(5);
    for (const char* name : {"BtnHome", "BtnRecipeBook"}) {
        const float y = Named(name).Rect()->AnchoredPosition().y;
        EXPECT_GT(y, -86) << name << " is on its way up";
        EXPECT_LT(y, 174) << name;
    }
    // Eleven frames in all, 0.34 s, take the slide past its end; only then are the buttons
    // switched off.
    Frames(6);
    EXPECT_FALSE(Named("BtnHome").ActiveSelf());
    EXPECT_FALSE(Named("BtnRecipeBook").ActiveSelf());
    EXPECT_FLOAT_EQ(Named("BtnHome").Rect()->AnchoredPosition().y, 174);
}

TEST_F(GameScene, DecorateModeStartsOnTheDecoratePageWithItsButtons) {
    Start("decorate");
    ASSERT_EQ(Gc().CurPage(), 2);
    EXPECT_EQ(Gc().Pages()[2]->id, "decorate");
    // Unlike a game that reaches this page from the freezing page, one that starts here keeps both
    // buttons.
    Frames(20);
    EXPECT_TRUE(Named("BtnHome").ActiveSelf());
    EXPECT_TRUE(Named("BtnRecipeBook").ActiveSelf());
}

TEST_F(GameScene, EveryGameAddsOneToThePlayCounter) {
    Start();
    auto& sys = *Velto::VEngine::Instance()->GetSystem<Tiko::IceCream::ZeliSystem>();
    // The count is compared with its value before the reload, so the test does not depend on how
    // many games Start has counted. The reference to the system stays valid across the reload.
    const int before = sys.PlayCounter;
    Reload();
    EXPECT_EQ(sys.PlayCounter, before + 1);
    EXPECT_EQ(sys.SelectedMode, "make");
}

}  // namespace

namespace {

TEST_F(GameScene, HomeGoesBackToTheMenuBehindTheLoadingCover) {
    Start();
    auto& sys = *Velto::VEngine::Instance()->GetSystem<Tiko::IceCream::ZeliSystem>();
    const int before = sys.PlayCounter;
    Frames(20);
    Tap(Named("BtnHome"));
    Frames(96);  // the cover fades in, the scene loads, the cover fades out
    EXPECT_EQ(app->Scenes().ActiveScene().name, "Menu");
    // The controller belongs to the Game scene, so finding none shows that the scene is really
    // gone and not just covered.
    EXPECT_EQ(app->GetWorld().FindComponent<ZeliGameController>(), nullptr);
    EXPECT_EQ(sys.PlayCounter, before) << "the menu starts no game";
}

TEST_F(GameScene, LeavingEveryThirdGameAsksForAReviewWhetherOrNotItWasEaten) {
    Start();
    std::vector<int> asked;
    // Odd games leave through the home button and even ones restart, so the two games that ask, 3
    // and 6, cover both ways out.
    for (int game = 1; game <= 6; ++game) {
        ASSERT_EQ(Velto::VEngine::Instance()->GetSystem<Tiko::IceCream::ZeliSystem>()->PlayCounter, game);
        // This build has no review dialog: the review system answers at once, unsuccessfully.
        std::vector<bool> answers;
        // Each round subscribes anew because every new scene brings its own controller; a
        // subscription made in game 1 would hear nothing of game 3.
        auto sub = Gc().OnReviewAnswer += [&](const Tiko::ReviewStatus& s) { answers.push_back(s.Success); };
        Frames(20);
        if (game % 2) {
            Tap(Named("BtnHome"));  // during mixing, long before eating
        } else {
            Gc().ToScene("Game");  // what the restart button does
        }
        if (!answers.empty()) asked.push_back(game);
        // Either nobody asked and the list is empty, or there was exactly one answer and it was
        // false; two answers for one game would fail.
        EXPECT_EQ(answers, answers.empty() ? std::vector<bool>{} : std::vector<bool>{false}) << game;
        Frames(96);
        // After the home button the menu is open, so the next game has to be loaded here; the
        // restart of an even game has already begun it, and loading again would count one game too
        // many.
        if (game % 2) Reload();
    }
    EXPECT_EQ(asked, (std::vector<int>{3, 6}));
}

TEST_F(GameScene, EatingSlidesThePromotionPanelInAndAsksForNoReview) {
    Scenes::SetLaunchOptions({.mode = "decorate"});
    ASSERT_TRUE(app->Scenes().LoadSceneNow("Game"));
    // The panel is built from its template and handed to the controller by hand, with one model to
    // promote, before any frame of this scene is run by the test.
    Node& panelNode = Scenes::MoreGamesPanelTemplate().Instantiate(Named("Hud"));
    auto& panel = *panelNode.GetComponent<Tiko::IceCream::ZeliMoreGames>();
    panel.models = {{.id = "puzzle", .desc = "Puzzles"}};
    Gc().moreGames = &panel;
    Frames(2);
    EXPECT_FALSE(panelNode.ActiveSelf()) << "hidden until eating";

    int answers = 0;
    auto sub = Gc().OnReviewAnswer += [&](const Tiko::ReviewStatus&) { ++answers; };
    // Ending the game directly stands in for eating. The panel has to be active and moving at
    // once, without a frame in between.
    Gc().IsGameOver.Next(true);
    EXPECT_TRUE(panelNode.ActiveSelf());
    EXPECT_TRUE(panel.IsMoving());
    Frames(40);
    EXPECT_FALSE(panel.IsMoving());
    EXPECT_EQ(panelNode.Rect()->AnchoredPosition(), panel.showPos);
    EXPECT_EQ(answers, 0);
}

}  // namespace

namespace {

// What a player sees in the rows on screen: each recipe's title and the pictures of its ingredients.
struct SeenRow {
    std::string title;
    std::vector<std::string> pictures;
};

// Gathers the rows in the order they are found. An icon counts only if it is enabled and has a
// sprite, so the unused icon places of a recipe with one ingredient add nothing to its list.
std::vector<SeenRow> VisibleRows(const Node& book) {
    std::vector<SeenRow> rows;
    for (auto* row : book.GetComponentsInChildren<Tiko::IceCream::ZeliRecipeBookItem>(false)) {
        SeenRow seen{row->txtTitle->text, {}};
        for (const auto& icon : row->icons)
            if (icon.img->IsActiveAndEnabled() && icon.img->sprite)
                seen.pictures.push_back(icon.img->sprite->name);
        rows.push_back(std::move(seen));
    }
    return rows;
}

TEST_F(GameScene, TheBookOpenedFromItsButtonShowsEveryRecipeOnceWithItsIngredientPictures) {
    Start();
    Frames(20);
    Tap(Named("BtnRecipeBook"));
    Frames(20);
    Node& book = Book().GetNode();
    ASSERT_TRUE(book.ActiveInHierarchy());
    Node* next = book.Find("Book/BtnNext");
    ASSERT_NE(next, nullptr);

    std::map<std::string, std::vector<std::string>> shown;  // title -> pictures
    int pages = 0;
    // Turns pages until as many different titles were seen as there are recipes. The limit of 50
    // keeps the loop from running forever if a recipe never appears.
    for (; pages < 50; ++pages) {
        for (SeenRow& row : VisibleRows(book)) {
            EXPECT_EQ(shown.count(row.title), 0u) << row.title << " shown twice";
            shown[row.title] = std::move(row.pictures);
        }
        if (shown.size() >= Recipes().combos.size()) break;
        Tap(*next);
        Frames(2);
    }
    // The loop breaks before counting the last page, hence the + 1. Five recipes fit on a page and
    // the division rounds up: 10 recipes need (10 + 4) / 5 = 2 pages, 11 need 3.
    EXPECT_EQ(pages + 1, (static_cast<int>(Recipes().combos.size()) + 4) / 5);

    for (const auto& recipe : Recipes().combos) {
        const std::string title = Tiko::TikoTextInfo::ToUpper(recipe.name);
        // Checked before the lookup below, because operator[] would quietly add an empty entry for
        // a missing title.
        ASSERT_EQ(shown.count(title), 1u) << title << " never shown";
        std::vector<std::string> expected;
        for (const std::string& id : recipe.ingredIds) expected.push_back("ingreds_cream/" + id);
        EXPECT_EQ(shown[title], expected) << title;
    }

    // Reopened in French, the rows speak French.
    Book().Show(false, nullptr);
    Frames(20);
    // The language changes while the book is closed, so showing it again has to fill the rows with
    // new texts.
    Velto::VEngine::Instance()->GetSystem<Velto::VLocaleSystem>()->SelectedLang.Next("fr");
    Book().Show(true, nullptr);
    Frames(20);
    const auto rows = VisibleRows(book);
    ASSERT_FALSE(rows.empty());
    const auto* locale = Velto::VEngine::Instance()->GetSystem<Velto::VLocaleSystem>();
    bool french = false;
    // The first row is compared with the French name of every recipe, so the test does not rely on
    // which recipe or page the book reopens with.
    for (const auto& recipe : Recipes().combos)
        french = french ||
                 rows[0].title == Tiko::TikoTextInfo::ToUpper(*locale->GetText("recipe_name_" + recipe.id));
    EXPECT_TRUE(french) << rows[0].title;
}

}  // namespace

// --- the caption against the backdrop, on the screens the game is made for

namespace {

struct Display {
    const char* name;
    int width;
    int height;
    // Dots per inch; 0 stands for a screen that reports no density.
    float dpi;
};
// The shapes run from 4:3 on the tablets (1.33) to 20:9 on the wide phone (2.22), so a layout is
// tried both narrow and wide.
const Display kDisplays[] = {{"phone", 2340, 1080, 420},
                             {"wide phone", 2400, 1080, 400},
                             {"small phone", 1136, 640, 326},
                             {"tablet", 2048, 1536, 264},
                             {"big tablet", 2732, 2048, 264}};

// Where the window and the shelves are drawn on the backdrop, in its art's units (3200 x 1500, from the
// top left), outlines included.
struct ArtBox {
    const char* name;
    // The art's y runs downwards, so top is the smaller number of the two.
    float left, top, right, bottom;
};
const ArtBox kWallDetail[] = {{"window", 345, 175, 975, 632}, {"shelves", 2234, 190, 2766, 686}};

/// Left, bottom, right, top in world units.
struct Box {
    // Starts inside out, with left beyond right, so the first point added sets all four sides. A
    // box without points overlaps nothing.
    float l = 1e9f, b = 1e9f, r = -1e9f, t = -1e9f;
    void Add(Vec2 p) {
        l = std::min(l, p.x), b = std::min(b, p.y), r = std::max(r, p.x), t = std::max(t, p.y);
    }
    // Boxes that merely touch do not overlap: one ending at x = 5 and another starting at x = 5
    // are apart.
    bool Overlaps(const Box& o) const { return l < o.r && o.l < r && b < o.t && o.b < t; }
};

}  // namespace

TEST_F(GameScene, TheFlavourCaptionStaysClearOfTheWindowAndTheShelvesOnEveryScreen) {
    for (const Display& screen : kDisplays) {
        SCOPED_TRACE(screen.name);
        Reopen(screen.width, screen.height, screen.dpi);
        Start();
        const auto* camera = Gc().renderCamera;
        const Platform::Bounds backdrop =
            app->GetWorld().Find("Background")->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
        // Turns a point of the art into world units by its share of the backdrop's size. The y is
        // turned over, since the art counts down from the top and the world counts up: (1600, 750)
        // lands in the middle of the backdrop.
        auto fromArt = [&](float x, float y) {
            return Vec2{backdrop.Min().x + x / 3200 * backdrop.Size().x,
                        backdrop.Max().y - y / 1500 * backdrop.Size().y};
        };

        // Everywhere the caption goes while it shows the longest name.
        Gc().SelectCreamIngred("watermelon", nullptr);
        Node& caption = Gc().txtInfo->txt->GetNode();
        Box swept;
        for (int i = 0; i < 200 && caption.ActiveSelf(); ++i) {
            for (const Platform::Vec3& corner : caption.Rect()->WorldCorners()) {
                // The caption's corners are in screen pixels while the backdrop is measured in
                // world units, so they are converted before the two can be compared.
                const auto world = camera->ScreenToWorldPoint({corner.x, corner.y, 0});
                swept.Add({world.x, world.y});
            }
            Frames(1);
        }
        // If the 200 frames, 6.25 s, ran out with the caption still up, the swept box would cover
        // only part of its way, so that counts as a failure.
        ASSERT_FALSE(caption.ActiveSelf()) << "the caption fades away";
        for (const ArtBox& art : kWallDetail) {
            Box detail;
            detail.Add(fromArt(art.left, art.top));
            detail.Add(fromArt(art.right, art.bottom));
            EXPECT_FALSE(swept.Overlaps(detail))
                << "over the " << art.name << ": caption x " << swept.l << ".." << swept.r << ", y "
                << swept.b << ".." << swept.t << "; " << art.name << " x " << detail.l << ".." << detail.r;
        }
    }
}

// The panda's bubble stands in the top-left corner while it talks: on no screen may it hide the book
// button (a child may want to tap it) or the flavour's name as it shows.
TEST_F(GameScene, ThePandasBubbleLeavesTheBookButtonAndTheFlavourNameInSightOnEveryScreen) {
    // Both the bubble and the things it may hide are interface nodes with corners in pixels, so
    // they are compared on the screen without the camera.
    auto screenBox = [](const Node& n) {
        Box box;
        for (const Platform::Vec3& corner : n.Rect()->WorldCorners()) box.Add({corner.x, corner.y});
        return box;
    };
    for (const Display& screen : kDisplays) {
        SCOPED_TRACE(screen.name);
        Reopen(screen.width, screen.height, screen.dpi);
        Start();
        auto& talking = *Gc().talkingPanda;
        ASSERT_TRUE(Until([&] { return talking.IsShowing(); }, 12 * 32)) << "an idle child hears the panda";
        // Wherever the bubble goes while it is up.
        Box bubble;
        // The box grows to hold each position of the bubble. That is stricter than following its
        // outline, as it also includes corners the bubble never touched on a slanting way.
        for (int i = 0; i < 10 * 32 && talking.IsShowing(); ++i) {
            const Box now = screenBox(*talking.bubble);
            bubble.Add({now.l, now.b});
            bubble.Add({now.r, now.t});
            Frames(1);
        }
        Box onScreen;
        onScreen.Add({0, 0});
        onScreen.Add({static_cast<float>(screen.width), static_cast<float>(screen.height)});
        // Only the part on screen counts: the bubble slides in from below the bottom edge.
        bubble.b = std::max(bubble.b, onScreen.b);
        const Box book = screenBox(Gc().btnRecipeBook->GetNode());
        EXPECT_FALSE(bubble.Overlaps(book))
            << "bubble y " << bubble.b << ".." << bubble.t << ", x " << bubble.l << ".." << bubble.r
            << "; book y " << book.b << ".." << book.t;
        // The name is shown only after the bubble's way was recorded, yet the two are compared as
        // if they were up together, since in play they can be.
        Gc().SelectCreamIngred("watermelon", nullptr);
        Node& caption = Gc().txtInfo->txt->GetNode();
        Box name;
        // Where the name is while it can be read: it fades in as it rises, and out again.
        for (int i = 0; i < 200 && caption.ActiveSelf(); ++i) {
            // Positions where the name is less than half visible are left out.
            if (Gc().txtInfo->txt->color.a >= 0.5f) {
                const Box now = screenBox(caption);
                name.Add({now.l, now.b});
                name.Add({now.r, now.t});
            }
            Frames(1);
        }
        // A name that never became readable would leave the box empty, and an empty box passes the
        // overlap check below without proving anything.
        ASSERT_LT(name.l, name.r) << "the name shows";
        EXPECT_FALSE(bubble.Overlaps(name))
            << "bubble y " << bubble.b << ".." << bubble.t << ", x " << bubble.l << ".." << bubble.r
            << "; name y " << name.b << ".." << name.t << ", x " << name.l << ".." << name.r;
    }
}

TEST_F(GameScene, TheWholeBookWithItsPageButtonsFitsEveryScreen) {
    std::vector<Display> screens(std::begin(kDisplays), std::end(kDisplays));
    // A tablet-shaped screen that reports no density is taken for a phone.
    screens.push_back({"tablet of unknown density", 2048, 1536, 0});
    for (const Display& screen : screens) {
        SCOPED_TRACE(screen.name);
        Reopen(screen.width, screen.height, screen.dpi);
        Start();
        Frames(20);
        Tap(Named("BtnRecipeBook"));
        Frames(20);
        Node& book = Book().GetNode();
        ASSERT_TRUE(book.ActiveInHierarchy());
        for (const char* part : {"Book/Panel", "Book/BtnPrev", "Book/BtnNext"}) {
            const Node* n = book.Find(part);
            ASSERT_NE(n, nullptr) << part;
            for (const Platform::Vec3& c : n->Rect()->WorldCorners()) {
                // The corners are in pixels, and a part that reaches exactly to the edge of the
                // screen still fits.
                EXPECT_TRUE(c.x >= 0 && c.x <= static_cast<float>(screen.width) && c.y >= 0 &&
                            c.y <= static_cast<float>(screen.height))
                    << part << " reaches " << c.x << ", " << c.y;
            }
        }
        // Being inside the screen is not enough, so the button is used as well. The book of the
        // reopened app starts on page 0, and one tap leads to page 1.
        Tap(*book.Find("Book/BtnNext"));
        Frames(2);
        EXPECT_EQ(Book().CurPage(), 1) << "a tap on Next turns the page";
    }
}
