/*
 * Checks the containers that reuse or pick things: an object pool, a cycling list, a random
 * picker, a resource cache, a recorder of sibling order and a cache of template copies. The two
 * reuse containers move objects between an idle queue and a list of those in use, and the tests
 * pin down the order in which they come out, who is notified and what happens when nothing is
 * left. Pooled effects write to one shared log, which makes the order of hooks and listeners
 * visible. The sprite cache tests load real files from a temporary folder, so the global resource
 * root is swapped before each of them and put back after.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/TikoCacheGO.h"
#include "core/VObjectPool.h"
#include "core/VPickableList.h"
#include "core/VRandomizer.h"
#include "core/VResourcesCache.h"
#include "core/VSiblingOrderRecorder.h"
#include "platform/App.h"
#include "platform/audio/Audio.h"
#include "platform/io/Resources.h"
#include "platform/scene/NodeTemplate.h"

using namespace Velto::Generic;
using Platform::Node;

namespace {

/// An effect living on its own node: shown while handed out, hidden while idle.
class Effect : public Platform::Component, public IPoolObject {
  public:
    // The log is kept by reference, so effects built by one fixture all write to the same list and
    // their entries stay in call order.
    Effect(std::string id, std::vector<std::string>& log) : _id(std::move(id)), _log(log) {}

    std::string ObjId() const override { return _id; }
    // Adding the effect to a pool leads here; the owner is remembered so a test can check which
    // pool adopted it.
    void InitPoolObject(VObjectPool& owner) override {
        pool = &owner;
        _log.push_back(GetNode().Name() + ":init");
    }
    void OnActivated() override {
        GetNode().SetActive(true);
        _log.push_back(GetNode().Name() + ":activated");
    }
    void OnReleased() override {
        GetNode().SetActive(false);
        _log.push_back(GetNode().Name() + ":released");
    }

    VObjectPool* pool = nullptr;

  private:
    std::string _id;
    std::vector<std::string>& _log;
};

class Pool : public ::testing::Test {
  protected:
    Platform::App app;
    Node& root = app.GetWorld().CreateRoot("effects");
    VObjectPool pool;
    std::vector<std::string> log;

    // Creates an effect that belongs to no pool yet, for tests that add it somewhere else. AddNew
    // is the usual way in.
    Effect& Make(const std::string& id, const std::string& name) {
        return root.CreateChild(name).AddComponent<Effect>(id, log);
    }
    Effect& AddNew(const std::string& id, const std::string& name) {
        Effect& e = Make(id, name);
        pool.Add(e);
        return e;
    }
};

}  // namespace

// --- object pool

TEST_F(Pool, AddedObjectsComeOutInTheOrderTheyWereAdded) {
    Effect& a = AddNew("sparkle", "a");
    Effect& b = AddNew("sparkle", "b");
    EXPECT_EQ(a.pool, &pool);
    int asked = 0;
    // Answers an empty queue by adding an object under the asked id and returning true, upon which
    // the pool looks in the queue again. The first two Get calls find idle objects and must not
    // reach this.
    pool.OnPoolEmpty = [&](const std::string& id) {
        ++asked;
        EXPECT_EQ(id, "sparkle");
        AddNew(id, "c");
        return true;
    };

    EXPECT_EQ(pool.Get("sparkle"), &a);
    EXPECT_EQ(pool.Get("sparkle"), &b);
    EXPECT_EQ(asked, 0);
    IPoolObject* third = pool.Get("sparkle");
    EXPECT_EQ(asked, 1);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(dynamic_cast<Effect*>(third)->GetNode().Name(), "c");
    // Objects in use are listed in the order they were handed out, including the one added on
    // demand.
    EXPECT_EQ(pool.ActiveObjects(), (std::vector<IPoolObject*>{&a, &b, third}));
}

TEST_F(Pool, AnIdNeverAddedGivesNoneWithoutAskingForMore) {
    AddNew("sparkle", "a");
    bool asked = false;
    // The assignment both notes the call and returns true, so a pool that asked would be caught by
    // the check at the end.
    pool.OnPoolEmpty = [&](const std::string&) { return asked = true; };
    EXPECT_EQ(pool.Get("crumb"), nullptr);
    // Get compares ids exactly, while TryRelease is more lenient about case and surrounding
    // spaces.
    EXPECT_EQ(pool.Get("Sparkle"), nullptr) << "ids are exact keys";
    EXPECT_FALSE(asked);
}

TEST_F(Pool, AnEmptyQueueGivesNoneUnlessTheAnswerAddsAnObject) {
    AddNew("sparkle", "a");
    // Takes the sole object out. The id is now known to the pool but has nothing idle, unlike an
    // id that was never added.
    ASSERT_NE(pool.Get("sparkle"), nullptr);

    EXPECT_EQ(pool.Get("sparkle"), nullptr) << "no OnPoolEmpty set";
    pool.OnPoolEmpty = [](const std::string&) { return false; };
    EXPECT_EQ(pool.Get("sparkle"), nullptr);
    // The pool has to check the queue again after a yes instead of assuming there is something to
    // take.
    pool.OnPoolEmpty = [](const std::string&) { return true; };  // says yes but adds nothing
    EXPECT_EQ(pool.Get("sparkle"), nullptr);
    // Failed requests leave no entry behind; the one active object is a.
    EXPECT_EQ(pool.ActiveObjects().size(), 1u);
}

TEST_F(Pool, ReleasedObjectsAreReusedFirstReleasedFirst) {
    Effect& a = AddNew("sparkle", "a");
    Effect& b = AddNew("sparkle", "b");
    Effect& c = AddNew("sparkle", "c");
    for (int i = 0; i < 3; ++i) pool.Get("sparkle");

    // Releasing b before a reverses the original order, so the Get calls below show that the queue
    // follows the releases and not the adds. The third finds nothing because c is still in use.
    pool.Release(b);
    pool.Release(a);
    EXPECT_EQ(pool.ActiveObjects(), (std::vector<IPoolObject*>{&c}));
    EXPECT_EQ(pool.Get("sparkle"), &b);
    EXPECT_EQ(pool.Get("sparkle"), &a);
    EXPECT_EQ(pool.Get("sparkle"), nullptr);
}

TEST_F(Pool, ReleaseRunsTheObjectsHookThenTheListeners) {
    Effect& a = AddNew("sparkle", "a");
    pool.Get("sparkle");
    EXPECT_TRUE(a.GetNode().ActiveSelf());
    pool.OnReleased += [&](IPoolObject& obj) {
        log.push_back("listener:" + obj.ObjId());
        // The effect hides its node in its own hook, so a node already inactive here proves that
        // the hook ran before the listeners.
        EXPECT_FALSE(a.GetNode().ActiveSelf());
    };
    // Drops what adding and handing out wrote, leaving only the entries of the release.
    log.clear();
    pool.Release(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a:released", "listener:sparkle"}));
}

TEST_F(Pool, ReleasingTwiceDoesNotHandTheObjectOutTwice) {
    Effect& a = AddNew("sparkle", "a");
    Effect& b = AddNew("sparkle", "b");
    pool.Get("sparkle");
    pool.Release(a);
    // a is no longer in use after the first call, so this one must change nothing. A second queue
    // entry would let two callers receive the same object.
    pool.Release(a);
    pool.Release(b);  // idle, never handed out
    // One entry each for a and b; counting the two needless releases would give 4.
    EXPECT_EQ(pool.IdleCount("sparkle"), 2u);
    IPoolObject* first = pool.Get("sparkle");
    IPoolObject* second = pool.Get("sparkle");
    EXPECT_NE(first, second);
    EXPECT_EQ(pool.Get("sparkle"), nullptr);
}

TEST_F(Pool, ObjectsFromAnotherPoolAreLeftAlone) {
    VObjectPool other;
    Effect& stranger = Make("sparkle", "s");
    other.Add(stranger);
    other.Get("sparkle");
    // Clearing the log first means that any hook run by the wrong pool would show up as an entry.
    log.clear();
    pool.Release(stranger);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(other.ActiveObjects().size(), 1u);
}

TEST_F(Pool, TryReleaseMatchesIdsWrittenDifferently) {
    Effect& a = AddNew("sparkle", "a");
    Effect& b = AddNew("sparkle", "b");
    AddNew("crumb", "c");
    pool.Get("crumb");
    pool.Get("sparkle");
    pool.Get("sparkle");

    // Spaces around the id and its case are ignored. Of the objects in use, c came out first but
    // has another id, so a is the earliest match and b stays out.
    EXPECT_TRUE(pool.TryRelease("  SPARKLE "));
    EXPECT_EQ(pool.IdleCount("sparkle"), 1u);
    EXPECT_EQ(pool.Get("sparkle"), &a) << "the earliest handed out goes first";
    pool.Release(a);
    pool.Release(b);
    // Nothing with this id is in use any more, so there is nothing to release; an id the pool has
    // never seen gives the same answer.
    EXPECT_FALSE(pool.TryRelease("sparkle"));
    EXPECT_FALSE(pool.TryRelease("swirl"));
}

// --- pickable list and randomizer

TEST(VPickableList, NextCyclesInOrderAndRandomDoesNotMoveTheTurn) {
    VPickableList<std::string> sfx({"a", "b", "c"});
    EXPECT_EQ(sfx.Next(), "a");
    // If Random shared the turn counter, it would now stand at 21, and 21 % 3 = 0 would give "a"
    // again instead of "b".
    for (int i = 0; i < 20; ++i) sfx.Random();
    EXPECT_EQ(sfx.Next(), "b");
    EXPECT_EQ(sfx.Next(), "c");
    EXPECT_EQ(sfx.Next(), "a");
}

TEST(VPickableList, CopiesItsItemsAndAnEmptyListGivesNone) {
    std::vector<int> items{1, 2};
    VPickableList<int> list(items);
    // Emptying the source shows that the list owns its own copy. VRandomizer does the opposite and
    // follows the shared vector.
    items.clear();
    EXPECT_EQ(list.Next(), 1);

    VPickableList<int> empty(std::vector<int>{});
    EXPECT_EQ(empty.Next(), std::nullopt);
    EXPECT_EQ(empty.Random(), std::nullopt);
}

TEST(VPickableList, RandomReachesEveryItem) {
    VPickableList<int> list({1, 2, 3});
    std::set<int> seen;
    // With even draws, the chance of missing a given item of three in 2000 tries is (2/3)^2000,
    // far too small to make the test flaky. Dereferencing is fine because the list is not empty.
    for (int i = 0; i < 2000; ++i) seen.insert(*list.Random());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(VRandomizer, DrawsFromTheSharedListAsItIsNow) {
    auto items = std::make_shared<std::vector<int>>();
    VRandomizer<int> random(items);
    EXPECT_EQ(random.Next(), std::nullopt);
    // The list is changed after the randomizer was built, and the next draw has to see it; a
    // snapshot taken in the constructor would stay empty.
    items->push_back(7);
    EXPECT_EQ(random.Next(), 7);
    items->push_back(8);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(*random.Next());
    EXPECT_EQ(seen, (std::set<int>{7, 8}));
}

// --- resources cache

namespace {

class ResourcesCache : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart, and the counter does
        // so for tests within one process.
        static std::atomic<int> counter{0};
        _dir = std::filesystem::temp_directory_path() /
               ("velto_cache_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // An output stream creates files but no folders, so the folder used by the sprite paths
        // has to exist before WritePng runs.
        std::filesystem::create_directories(_dir / "ingreds_cream");
        // The root is shared by the whole process, so the old one is saved before it is replaced
        // and restored in TearDown; otherwise later tests would look in a deleted folder.
        _oldRoot = Platform::Resources::Root();
        Platform::Resources::SetRoot(_dir);
    }
    void TearDown() override {
        Platform::Resources::SetRoot(_oldRoot);
        std::filesystem::remove_all(_dir);
    }
    /// The smallest file the loader takes for a picture: the PNG signature and its size header.
    void WritePng(const std::string& path, int w, int h) {
        std::ofstream out(_dir / (path + ".png"), std::ios::binary);
        // PNG stores width and height as four bytes, highest first. Only the lowest byte is filled
        // here, so sizes must stay between 1 and 255; 300 would be written as 44.
        const unsigned char head[24] = {0x89, 'P',  'N',  'G',
                                        0x0D, 0x0A, 0x1A, 0x0A,
                                        0,    0,    0,    13,
                                        'I',  'H',  'D',  'R',
                                        0,    0,    0,    static_cast<unsigned char>(w),
                                        0,    0,    0,    static_cast<unsigned char>(h)};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
    }

    std::filesystem::path _dir;
    std::filesystem::path _oldRoot;
};

}  // namespace

TEST_F(ResourcesCache, KeepsWhatItLoadedEvenWhenTheLoaderForgetsIt) {
    WritePng("ingreds_cream/mango", 64, 32);
    VResourcesCache<Platform::Sprite> cache;
    const auto mango = cache.Load("ingreds_cream/mango");
    ASSERT_NE(mango, nullptr);
    EXPECT_EQ(mango->width, 64);
    // The loader drops its own record, so getting the same pointer afterwards shows that the cache
    // answers from what it keeps.
    Platform::Resources::UnloadAll();
    EXPECT_EQ(cache.Load("ingreds_cream/mango"), mango);
    // Folder and name are joined with a slash, which leads to the same entry as the full path.
    EXPECT_EQ(cache.CombinePathAndLoad("ingreds_cream", "mango"), mango);
}

TEST_F(ResourcesCache, AMissRemembersNothingSoALaterAssetIsFound) {
    VResourcesCache<Platform::Sprite> cache;
    EXPECT_EQ(cache.Load("ingreds_cream/melon"), nullptr);
    EXPECT_EQ(cache.Load("ingreds_cream/melon"), nullptr);
    // Had the misses been stored as null entries, the count would be 1 and the file written next
    // would never be found.
    EXPECT_EQ(cache.Count(), 0u);
    WritePng("ingreds_cream/melon", 8, 8);
    EXPECT_NE(cache.Load("ingreds_cream/melon"), nullptr);
}

TEST(VResourcesCache, AsksItsOwnLoaderOnEveryMiss) {
    int calls = 0;
    // The return type is spelled out because the lambda returns nullptr in one place and a shared
    // pointer in another, from which no common type can be deduced.
    VResourcesCache<Platform::AudioClip> cache(
        [&](std::string_view path) -> std::shared_ptr<const Platform::AudioClip> {
            ++calls;
            if (path != "audio/sfx/tap") return nullptr;
            auto clip = std::make_shared<Platform::AudioClip>();
            clip->name = "tap";
            return clip;
        });
    EXPECT_EQ(cache.Load("audio/sfx/pop"), nullptr);
    EXPECT_EQ(cache.Load("audio/sfx/pop"), nullptr);
    EXPECT_EQ(calls, 2);
    const auto tap = cache.CombinePathAndLoad("audio/sfx", std::string("tap"));
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(cache.Load("audio/sfx/tap"), tap);
    // Two misses for "pop" and one first load of "tap" make 3. The second request for "tap" is
    // served from the cache and adds none.
    EXPECT_EQ(calls, 3);
}

// --- sibling order recorder

namespace {

// Lists the direct children in sibling order, which makes an order easy to compare and to read in
// a failure message.
std::vector<std::string> Names(const Node& n) {
    std::vector<std::string> out;
    for (auto& c : n.Children()) out.push_back(c->Name());
    return out;
}

}  // namespace

TEST(VSiblingOrderRecorder, ResetPutsEveryLevelBackInItsRecordedOrder) {
    Platform::App app;
    Node& root = app.GetWorld().CreateRoot("root");
    Node& a = root.CreateChild("a");
    root.CreateChild("b");
    Node& c = root.CreateChild("c");
    a.CreateChild("x");
    Node& y = a.CreateChild("y");

    // The order is recorded at construction, for the root's children and for the level below, so
    // the moves have to come after this line.
    VSiblingOrderRecorder recorder(root);
    c.SetAsFirstSibling();
    y.SetAsFirstSibling();
    ASSERT_EQ(Names(root), (std::vector<std::string>{"c", "a", "b"}));

    recorder.Reset();
    EXPECT_EQ(Names(root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Names(a), (std::vector<std::string>{"x", "y"}));
}

TEST(VSiblingOrderRecorder, ChildrenThatLeftOrWereDestroyedAreLeftAlone) {
    Platform::App app;
    Node& root = app.GetWorld().CreateRoot("root");
    Node& b = root.CreateChild("b");
    root.CreateChild("c");
    Node& a = root.CreateChild("a");
    Node& other = app.GetWorld().CreateRoot("other");
    other.CreateChild("o1");
    other.CreateChild("o2");

    // Recorded under root are b at 0, c at 1 and a at 2. The changes that follow take a and b away
    // and add an unrecorded d.
    VSiblingOrderRecorder recorder(root);
    a.SetParent(&other, true);
    a.SetAsFirstSibling();
    Node::Destroy(&b);
    // Gives the destruction a frame to complete, so that b is really gone when Reset runs.
    app.Step(0.1f);
    root.CreateChild("d");

    recorder.Reset();
    // Applying a's recorded index 2 in its new parent would have moved it behind o1 and o2.
    EXPECT_EQ(Names(other), (std::vector<std::string>{"a", "o1", "o2"})) << "a belongs to another parent now";
    // Before the reset the order is c, d. Moving c to its recorded index 1 pushes d to the front,
    // though d itself was never recorded.
    EXPECT_EQ(Names(root), (std::vector<std::string>{"d", "c"})) << "c goes back to its recorded index";
}

// --- cache of template copies

namespace {

class Item : public Platform::Component {
  public:
    int uses = 0;
};

class CacheGO : public ::testing::Test {
  protected:
    Platform::App app;
    Node& parent = app.GetWorld().CreateRoot("items");
    // The template builds a node called "item" that carries one Item; its copies are placed under
    // parent, so the child count tells how many were made.
    Platform::NodeTemplate tmpl{"item", [](Node& n) { n.AddComponent<Item>(); }};
};

}  // namespace

TEST_F(CacheGO, ReservedCopiesAreTheFirstOnesPutToUse) {
    Tiko::TikoCacheGO<Item> cache(tmpl, parent);
    std::vector<Item*> created;
    // The listener has to be attached before Reserve, which already creates copies.
    cache.OnCreate += [&](Item& i) { created.push_back(&i); };
    int prepared = 0;
    cache.Reserve(2, [&](Item&) { ++prepared; });
    EXPECT_EQ(parent.ChildCount(), 2u);
    EXPECT_EQ(prepared, 2);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0]->GetNode().Name(), "item");

    // In this class Release puts an item to use and Retain takes it back, the reverse of what
    // Release means in VObjectPool. The callback receives the item being handed out.
    Item* first = cache.Release([](Item& i) { ++i.uses; });
    Item* second = cache.Release();
    EXPECT_EQ(first, created[0]);
    EXPECT_EQ(second, created[1]);
    EXPECT_EQ(first->uses, 1);
    EXPECT_EQ(parent.ChildCount(), 2u) << "no copy made while reserved ones were idle";

    // Both reserved copies are in use now, so a new one is made, and OnCreate reports it as it did
    // the reserved ones.
    Item* third = cache.Release();
    EXPECT_EQ(parent.ChildCount(), 3u);
    EXPECT_EQ(created.size(), 3u);
    EXPECT_EQ(cache.ActiveItems, (std::vector<Item*>{first, second, third}));
}

TEST_F(CacheGO, RetainTakesEveryItemBackOldestFirst) {
    Tiko::TikoCacheGO<Item> cache(tmpl, parent);
    Item* a = cache.Release();
    Item* b = cache.Release();
    std::vector<Item*> back;
    // Items go back in the order they were put to use, and the callback sees them in that order.
    // The same order holds for the idle queue, which is why a comes out first again without a new
    // copy.
    cache.Retain([&](Item& i) { back.push_back(&i); });
    EXPECT_EQ(back, (std::vector<Item*>{a, b}));
    EXPECT_TRUE(cache.ActiveItems.empty());
    EXPECT_EQ(cache.IdleCount(), 2u);
    EXPECT_EQ(cache.Release(), a);
    EXPECT_EQ(parent.ChildCount(), 2u);
}

TEST_F(CacheGO, ATemplateWithoutTheComponentLeavesNoStrayCopies) {
    // The template has no build step, so its copies carry no Item and cannot be handed out.
    Platform::NodeTemplate empty{"empty", {}};
    Tiko::TikoCacheGO<Item> cache(empty, parent);
    EXPECT_EQ(cache.GetOrCreate(), nullptr);
    EXPECT_EQ(cache.Release(), nullptr);
    EXPECT_TRUE(cache.ActiveItems.empty());
    // The copies made by the two failed calls must be gone once a frame has passed; otherwise each
    // failed attempt would leave a node under parent.
    app.Step(0.1f);
    EXPECT_EQ(parent.ChildCount(), 0u);
}
