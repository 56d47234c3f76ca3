/*
 * Saves small records through JsonDataSerializer, or writes raw text to disk and loads it, then
 * compares the bytes on disk, the values loaded and the copies kept aside. The records list their
 * saved members in Fields(), and their defaulted == lets one EXPECT_EQ compare a whole record.
 * Fixture tests share one path, `file`, and look for kept copies through Kept(slot), so a test
 * that loops over cases has to clear slot 0 before each one. A Load that gives a record leaves the
 * file where it is, with a copy aside if something was lost, while a Load that gives none moves
 * the file aside when it can. The few tests without the fixture work on text in memory.
 */
#include "core/JsonDataSerializer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/Log.h"
#include "support/FullDisk.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using Velto::Serialization::Field;
using Velto::Serialization::JsonDataSerializer;

namespace {

// The gap in the values shows what is written: Happy is saved as 2, its underlying value, and not
// as 1, its position in the list.
enum class Mood { Calm = 0, Happy = 2 };

// The default count of 1 matters to the tests: an element such as {"id":"a"} loads as {"a", 1}.
struct Scoop {
    std::string id;
    int count = 1;
    bool operator==(const Scoop&) const = default;
    static constexpr auto Fields() {
        return std::tuple{Field{"id", &Scoop::id}, Field{"count", &Scoop::count}};
    }
};

// Has no UnknownMembers, unlike Topping and Cone, so members it does not list are gone after a
// load. Its defaults and the order in Fields() are spelled out again in kDefaultText, so a change
// to either has to be made in both places.
struct Sample {
    std::string name = "panda";
    bool isOn = true;
    int level = 3;
    float speed = 1.5f;
    Mood mood = Mood::Calm;
    std::vector<Scoop> scoops;
    std::vector<int> numbers;
    Scoop best;
    int notSaved = 42;  // not in Fields(): never written, never read
    bool operator==(const Sample&) const = default;

    static constexpr auto Fields() {
        using S = Sample;
        return std::tuple{Field{"name", &S::name},       Field{"isOn", &S::isOn}, Field{"level", &S::level},
                          Field{"speed", &S::speed},     Field{"mood", &S::mood}, Field{"scoops", &S::scoops},
                          Field{"numbers", &S::numbers}, Field{"best", &S::best}};
    }
};

/// A record of a save file: keeps what it does not know, as its nested records do.
struct Topping {
    std::string id;
    // Not listed in Fields(), yet what it holds is written back after the listed members. The
    // defaulted == includes it, so comparing two records also compares their unknown members.
    Velto::Serialization::UnknownMembers unknownMembers;
    bool operator==(const Topping&) const = default;
    static constexpr auto Fields() { return std::tuple{Field{"id", &Topping::id}}; }
};

struct Cone {
    std::string flavour = "vanilla";
    int level = 1;
    std::vector<Topping> toppings;
    Velto::Serialization::UnknownMembers unknownMembers;
    bool operator==(const Cone&) const = default;
    static constexpr auto Fields() {
        return std::tuple{Field{"flavour", &Cone::flavour}, Field{"level", &Cone::level},
                          Field{"toppings", &Cone::toppings}};
    }
};

// The exact compact text of Sample{}. Tests compare it byte for byte, and notSaved is absent
// because Fields() leaves it out.
const char* const kDefaultText =
    R"({"name":"panda","isOn":true,"level":3,"speed":1.5,"mood":0,"scoops":[],"numbers":[],"best":{"id":"","count":1}})";

// A file that cannot be opened reads as an empty string. Comparing with non-empty text therefore
// also proves that the file exists, but comparing with "" does not.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is closed and its bytes are flushed by the end of the
// statement, before the caller loads the file. Binary mode keeps the bytes exactly as given.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class JsonDataSerializerTest : public ::testing::Test {
  protected:
    // Errors are cleared here so that a test checking Errors() sees its own lines and not those of
    // an earlier test. The echo setting outlives the fixture, which is why TearDown() turns it on
    // again.
    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::Log::ClearErrors();
        dir = scratch.Path();
        file = dir / "save.json";
    }
    void TearDown() override { Platform::Log::SetEcho(true); }
    // Slot 0 is "save.json.corrupt" and slot 4 is "save.json.corrupt.4", both beside the file.
    fs::path Kept(int slot) const { return JsonDataSerializer::KeptAsidePath(file, slot); }

    TestSupport::ScratchFolder scratch;
    fs::path dir;
    fs::path file;
    JsonDataSerializer serializer;
};

TEST_F(JsonDataSerializerTest, WritesMembersInDeclarationOrderOnOneCompactLine) {
    ASSERT_TRUE(serializer.Save(Sample{}, file));
    EXPECT_EQ(ReadText(file), kDefaultText);

    Sample sample;
    // These values cover what the defaults leave out: an enum value that differs from its
    // position, a list of records and a negative number.
    sample.mood = Mood::Happy;
    sample.scoops = {{"mango", 2}, {"mint", 1}};
    sample.numbers = {-1, 7};
    ASSERT_TRUE(serializer.Save(sample, file));
    EXPECT_EQ(
        ReadText(file),
        R"({"name":"panda","isOn":true,"level":3,"speed":1.5,"mood":2,)"
        R"("scoops":[{"id":"mango","count":2},{"id":"mint","count":1}],"numbers":[-1,7],"best":{"id":"","count":1}})");
}

TEST_F(JsonDataSerializerTest, ReadsBackEverythingItWrote) {
    for (const bool pretty : {false, true}) {
        Sample sample;
        sample.name = "Glace \xF0\x9F\x8D\xA6 \xC3\xB1";
        sample.isOn = false;
        // The smallest int, written as a subtraction because 2147483648 does not fit an int and so
        // cannot be negated as one.
        sample.level = -2147483647 - 1;
        sample.speed = 0.1f;
        sample.mood = Mood::Happy;
        sample.scoops = {{"a", 0}, {"b", 9}};
        sample.numbers = {1, 2, 3};
        sample.best = {"cherry", 5};
        ASSERT_TRUE(serializer.Save(sample, file, pretty));
        const auto loaded = serializer.Load<Sample>(file);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, sample);
        // A kept copy would mean that Load found something it could not use in text the serializer
        // had written itself.
        EXPECT_FALSE(fs::exists(Kept(0)));
    }
}

TEST_F(JsonDataSerializerTest, PrettyPrintingIndentsButCompactHasNoWhitespace) {
    ASSERT_TRUE(serializer.Save(Sample{}, file, true));
    const std::string pretty = ReadText(file);
    // Pins the indent at four spaces and one space after the colon, as well as the member order.
    EXPECT_NE(pretty.find("{\n    \"name\": \"panda\",\n    \"isOn\": true"), std::string::npos) << pretty;

    Sample spaced;
    spaced.name = "two words";  // whitespace inside strings is content, not layout
    ASSERT_TRUE(serializer.Save(spaced, file));
    const std::string compact = ReadText(file);
    // "two words" contains a space but neither ": " nor ", ", so these searches can match layout
    // alone.
    EXPECT_EQ(compact.find('\n'), std::string::npos);
    EXPECT_EQ(compact.find(": "), std::string::npos);
    EXPECT_EQ(compact.find(", "), std::string::npos);
}

TEST_F(JsonDataSerializerTest, WritesUtf8WithoutByteOrderMark) {
    Sample sample;
    sample.name = "fr\xC3\xA4ise \xF0\x9F\x8D\x93";
    ASSERT_TRUE(serializer.Save(sample, file));
    const std::string text = ReadText(file);
    // front() is undefined on an empty string, so this has to stop the test first. The check after
    // it rules out a byte order mark, which would begin with 0xEF.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), '{');
    EXPECT_NE(text.find("\"fr\xC3\xA4ise \xF0\x9F\x8D\x93\""), std::string::npos)
        << "written raw, not escaped";
}

TEST_F(JsonDataSerializerTest, AnyStringWritesTextThatParses) {
    struct Case {
        std::string written;
        std::string readBack;
    };
    // U+FFFD, the Unicode replacement character, in UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    // Each byte that belongs to no valid UTF-8 sequence becomes one replacement character, and
    // valid bytes around it stay. In "\xC3\x28" the first byte lacks its continuation, so it is
    // replaced and 0x28 survives as "(". The three bytes of the encoded surrogate give three
    // replacements. The NUL is appended as a separate string because one inside the literal would
    // end it on conversion.
    const std::vector<Case> cases = {
        {"say \"hi\" \\ back", "say \"hi\" \\ back"},
        {"tab\tline\nbell\x07nul" + std::string(1, '\0') + "del\x7F",
         "tab\tline\nbell\x07nul" + std::string(1, '\0') + "del\x7F"},
        {"\xF0\x9F\x8D\xA6 \xE2\x82\xAC \xC3\xB1", "\xF0\x9F\x8D\xA6 \xE2\x82\xAC \xC3\xB1"},
        {"bad \xC3\x28", "bad " + replacement + "("},
        {"overlong \xC0\xAF", "overlong " + replacement + replacement},
        {"surrogate \xED\xA0\x80", "surrogate " + replacement + replacement + replacement},
        {"too high \xF4\x90\x80\x80", "too high " + replacement + replacement + replacement + replacement},
        {"cut short \xE2\x82", "cut short " + replacement + replacement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readBack);
        Sample sample;
        sample.name = c.written;
        ASSERT_TRUE(serializer.Save(sample, file));
        const auto loaded = serializer.Load<Sample>(file);
        ASSERT_TRUE(loaded.has_value()) << ReadText(file);
        EXPECT_EQ(loaded->name, c.readBack);
        // The replacement happens while saving, so the file itself is valid and loading it loses
        // nothing.
        EXPECT_FALSE(fs::exists(Kept(0)));
    }
}

TEST_F(JsonDataSerializerTest, FloatsAreWrittenShortAndReadBackExactly) {
    // Values that break easily: 0.1 and 1/3 have no exact binary form, 3.4e38 lies just below the
    // largest float, and 16777216 is 2^24, after which a float can no longer hold every integer.
    for (const float speed : {0.1f, 1.0f / 3.0f, -2.5e-7f, 3.4e38f, 16777216.0f}) {
        Sample sample;
        sample.speed = speed;
        ASSERT_TRUE(serializer.Save(sample, file));
        EXPECT_EQ(serializer.Load<Sample>(file)->speed, speed);
    }
    Sample tenth;
    tenth.speed = 0.1f;
    ASSERT_TRUE(serializer.Save(tenth, file));
    // Widened to double, 0.1f would print as 0.10000000149011612. The comma in the searched text
    // makes sure no further digits follow.
    EXPECT_NE(ReadText(file).find("\"speed\":0.1,"), std::string::npos) << ReadText(file);
}

// ToText() and ToJson() are two ways from a record to JSON, and this keeps them in step: parsing
// the text of one has to give the tree of the other.
TEST(JsonRecord, TreeAndTextHoldTheSameMembersInTheSameOrder) {
    Sample sample;
    sample.scoops = {{"mango", 2}};
    sample.mood = Mood::Happy;
    const auto parsed = JsonDataSerializer::Parse(Velto::Serialization::ToText(sample));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, Velto::Serialization::ToJson(sample));
    // Comparing the dumped text makes member order and number formatting count as well as the
    // values.
    EXPECT_EQ(parsed->dump(), Velto::Serialization::ToJson(sample).dump());
}

TEST_F(JsonDataSerializerTest, MissingFileLoadsAsNoneAndIsNotKeptAside) {
    EXPECT_FALSE(serializer.Exists(file));
    EXPECT_FALSE(serializer.Load<Sample>(file).has_value());
    EXPECT_FALSE(fs::exists(Kept(0)));
    // A missing file is the normal state before the first save, so it must not leave an error
    // line.
    EXPECT_TRUE(Platform::Log::Errors().empty());
}

TEST_F(JsonDataSerializerTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    WriteText(file, R"({"level":7,"removedLongAgo":[1,{"x":2}],"best":{"id":"kiwi","extra":true}})");
    const auto loaded = serializer.Load<Sample>(file);
    ASSERT_TRUE(loaded.has_value());
    // best.count stays 1 because the file gives only best.id: a nested record is filled over its
    // defaults and not replaced as a whole.
    Sample expected;
    expected.level = 7;
    expected.best.id = "kiwi";
    EXPECT_EQ(*loaded, expected);
    EXPECT_FALSE(fs::exists(Kept(0))) << "nothing the record knows was dropped";
}

TEST_F(JsonDataSerializerTest, UnknownMembersAreWrittenBackUnchangedAfterTheKnownOnes) {
    // From a newer version: members this one does not know, at the top and in a list's records.
    const std::string newer =
        R"({"extra":[1,{"x":2.0,"y":-0.0}],"toppings":[{"glow":"\u00e9","id":"sprinkles"}],)"
        R"("flavour":"mint","z":null,"big":18446744073709551615})";
    // The values are chosen to show any conversion on the way: 2.0 must not become 2, -0.0 must
    // keep its sign, and 18446744073709551615 is the largest unsigned 64-bit number, which neither
    // a signed integer nor a double can hold.
    WriteText(file, newer);
    auto loaded = serializer.Load<Cone>(file);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->flavour, "mint");
    ASSERT_EQ(loaded->toppings.size(), 1u);
    EXPECT_EQ(loaded->toppings[0].id, "sprinkles");
    EXPECT_FALSE(fs::exists(Kept(0))) << "nothing is lost, so nothing needs keeping";

    // The file had no level, so the record held the default 1. The saved text must now contain it
    // with the new value.
    loaded->level = 2;
    ASSERT_TRUE(serializer.Save(*loaded, file));
    EXPECT_EQ(ReadText(file), R"({"flavour":"mint","level":2,"toppings":[{"id":"sprinkles","glow":")"
                              "\xC3\xA9"
                              R"("}],"extra":[1,{"x":2.0,"y":-0.0}],"z":null,"big":18446744073709551615})");
    EXPECT_EQ(serializer.Load<Cone>(file), loaded);

    ASSERT_TRUE(serializer.Save(*loaded, file, true));
    EXPECT_EQ(serializer.Load<Cone>(file), loaded) << "pretty printed too";
    EXPECT_EQ(Velto::Serialization::ToJson(*loaded), *JsonDataSerializer::Parse(ReadText(file)));
}

TEST_F(JsonDataSerializerTest, AMemberNamedTwiceReadsTheLastAndTheFileIsCopiedAside) {
    // Builds m0 to m39, then flavour, then m7 again. Here the repeated name is one Cone does not
    // know, so a repeat among unknown members must lead to a copy too.
    std::string many = "{";
    for (int i = 0; i < 40; ++i) many += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    many += R"("flavour":"kiwi","m7":"again"})";
    struct Case {
        std::string text;
        std::string flavour;
        std::vector<std::string> toppings;
    };
    const std::vector<Case> cases = {
        {R"({"flavour":"mint","flavour":"lime"})", "lime", {}},
        {R"({"toppings":[{"id":"a","id":"b"}]})", "vanilla", {"b"}},
        {many, "kiwi", {}},  // past the size at which names are hashed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::error_code ec;
        // Empties the slot used by the previous case. Otherwise that file would still occupy slot
        // 0 and this case's copy would go to a later slot.
        fs::remove(Kept(0), ec);
        Platform::Log::ClearErrors();
        WriteText(file, c.text);
        const auto loaded = serializer.Load<Cone>(file);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->flavour, c.flavour);
        std::vector<std::string> toppings;
        for (const Topping& t : loaded->toppings) toppings.push_back(t.id);
        EXPECT_EQ(toppings, c.toppings);
        EXPECT_EQ(ReadText(file), c.text) << "the file stays where it is";
        EXPECT_EQ(ReadText(Kept(0)), c.text) << "and a copy keeps the value that was not read";
        EXPECT_FALSE(Platform::Log::Errors().empty());
    }
}

TEST_F(JsonDataSerializerTest, MembersOfTheWrongTypeKeepDefaultsAndTheFileIsCopiedAside) {
    struct Case {
        const char* text;
        Sample expected;
    };
    // Expected from the last case: the elements 1 and "b" are skipped, {"id":"a"} takes the
    // default count, and level is still read although it comes after the bad elements.
    Sample oneScoop;
    oneScoop.scoops = {{"a", 1}};
    oneScoop.level = 4;
    // All of these are valid JSON, so one wrong value costs just that member or element. 3.5 is
    // not an integer, 99999999999 does not fit an int, and 1e300 fits a double but not a float,
    // whose largest value is about 3.4e38.
    const std::vector<Case> cases = {
        {R"({"name":5})", Sample{}},
        {R"({"isOn":"yes"})", Sample{}},
        {R"({"level":3.5})", Sample{}},
        {R"({"level":99999999999})", Sample{}},
        {R"({"level":-99999999999})", Sample{}},
        {R"({"speed":1e300})", Sample{}},
        {R"({"speed":"fast"})", Sample{}},
        {R"({"mood":"happy"})", Sample{}},
        {R"({"scoops":{}})", Sample{}},
        {R"({"best":[]})", Sample{}},
        {R"({"numbers":null})", Sample{}},
        {R"({"scoops":[1,{"id":"a"},"b"],"level":4})", oneScoop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::error_code ec;
        fs::remove(Kept(0), ec);
        WriteText(file, c.text);
        const auto loaded = serializer.Load<Sample>(file);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, c.expected);
        EXPECT_EQ(ReadText(file), c.text) << "the file stays where it is";
        EXPECT_EQ(ReadText(Kept(0)), c.text) << "and a copy is kept before a save can drop the odd members";
    }
}

TEST_F(JsonDataSerializerTest, SecondSaveReplacesTheFirstWithoutLeftoverBytes) {
    Sample longer;
    // Makes the first file much longer than kDefaultText, so writing over it in place without
    // truncating would leave its tail behind.
    longer.name = std::string(500, 'x');
    ASSERT_TRUE(serializer.Save(longer, file));
    ASSERT_TRUE(serializer.Save(Sample{}, file));
    EXPECT_EQ(ReadText(file), kDefaultText);
    EXPECT_TRUE(TestSupport::TemporaryFilesIn(dir).empty());
}

TEST_F(JsonDataSerializerTest, UnusableFilesLoadAsNoneAndAreKeptAsideByteForByte) {
    const std::string valid = kDefaultText;
    // In these cases either the root is not an object or no whole entry can be recovered, so Load
    // has nothing to return. The garbage needs its length of 11 because it starts with a NUL. The
    // deeply nested texts would cost a parser that recurses for each level a great deal of stack,
    // and one of them never closes its objects.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"garbage", std::string("\x00\xFF\xFEgarbage\x01", 11)},
        {"root is an array", "[1,2,3]"},
        {"root is a string", "\"panda\""},
        {"root is null", "null"},
        {"invalid UTF-8 in its only member", "{\"name\":\"\xC3\x28\"}"},
        {"cut before its first member ends", R"({"name":"pan)"},
        {"arrays nested 100000 deep", std::string(100000, '[') + std::string(100000, ']')},
        {"objects nested 100000 deep, unterminated",
         [] {
             std::string s;
             for (int i = 0; i < 100000; ++i) s += "{\"a\":";
             return s;
         }()},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        std::error_code ec;
        fs::remove(Kept(0), ec);
        Platform::Log::ClearErrors();
        WriteText(file, text);

        EXPECT_FALSE(serializer.Load<Sample>(file).has_value());
        EXPECT_FALSE(serializer.Exists(file)) << "moved aside, so the caller can start afresh";
        // Needed before the comparison below: for the empty case, ReadText() would return the same
        // "" if no file had been kept.
        ASSERT_TRUE(fs::exists(Kept(0)));
        EXPECT_EQ(ReadText(Kept(0)), text);
        EXPECT_FALSE(Platform::Log::Errors().empty()) << "a lost save is worth an error line";
    }
}

// A file that no longer parses loads its whole entries: array elements and members of the root, each
// left out whole when a value in it is damaged; reading stops where the text stops making sense.
TEST_F(JsonDataSerializerTest, ADamagedFileLoadsItsWholeEntriesAndIsCopiedAside) {
    // In the first case 1e999 overflows even a double and \xFF is not UTF-8, so scoop "a" and the
    // whole of best are left out, although the count of 2 in best is intact. What remains is level
    // 5 and scoop "b", which is levelFive. In the text that is cut short, the unfinished scoop is
    // dropped while name and level survive, giving `named`. Of two documents in a row, the first
    // is the one read.
    Sample scoopB;
    scoopB.scoops = {{"b", 2}};
    Sample levelFive = scoopB;
    levelFive.level = 5;
    Sample named;
    named.name = "otter";
    named.level = 4;
    Sample nested;
    nested.scoops = {{"c", 1}};
    const struct Case {
        const char* what;
        std::string text;
        Sample expected;
    } cases[] = {
        {"a damaged element and a damaged nested record",
         "{\"level\":5,\"best\":{\"id\":\"\xFF\",\"count\":2},"
         R"("scoops":[{"id":"a","count":1e999},{"id":"b","count":2}]})",
         levelFive},
        {"a lone surrogate and a number beyond any float",
         R"({"name":"\ud800","scoops":[{"id":"b","count":2}],"speed":-2e400})", scoopB},
        {"cut short", R"({"name":"otter","level":4,"scoops":[{"id":"b","count")", named},
        {"two documents", std::string(R"({"name":"otter","level":4})") + kDefaultText, named},
        {"an array nested too deep beside a whole one",
         R"({"scoops":[{"id":"c","count":1}],"numbers":)" + std::string(100000, '[') +
             std::string(100000, ']') + "}",
         nested},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove(Kept(0), ec);
        WriteText(file, c.text);

        // Starts as the opposite of what is expected, as does the later one that starts as true,
        // so Load has to set the flag in both directions.
        bool partial = false;
        const auto loaded = serializer.Load<Sample>(file, &partial);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, c.expected);
        EXPECT_TRUE(partial) << "the caller is told to write it whole again";
        EXPECT_EQ(ReadText(file), c.text) << "loading writes nothing";
        EXPECT_EQ(ReadText(Kept(0)), c.text);
    }
    bool partial = true;
    WriteText(file, kDefaultText);
    ASSERT_TRUE(serializer.Load<Sample>(file, &partial).has_value());
    EXPECT_FALSE(partial);
}

TEST_F(JsonDataSerializerTest, ByteOrderMarkFromAnotherEditorIsTolerated) {
    // The three bytes EF BB BF come before the opening brace and are not JSON, so they have to be
    // skipped before parsing.
    WriteText(file, std::string("\xEF\xBB\xBF") + R"({"level":9})");
    const auto loaded = serializer.Load<Sample>(file);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->level, 9);
}

TEST_F(JsonDataSerializerTest, EarlierKeptFilesAreNeverOverwrittenAndTheNewestIsAlwaysKept) {
    // Traced through the slots: a goes to 0, b to 1, the second a adds nothing, c goes to 2, d to
    // 3 and e to 4. Then f replaces e, and g replaces f, in the last slot.
    const std::vector<std::string> corrupt = {"a", "b", "a", "c", "d", "e", "f", "g"};
    for (const std::string& text : corrupt) {
        WriteText(file, text);
        EXPECT_FALSE(serializer.Load<Sample>(file).has_value());
    }
    // "a" came twice but is kept once; slots 0..3 keep the first four, the last slot the newest.
    EXPECT_EQ(ReadText(Kept(0)), "a");
    EXPECT_EQ(ReadText(Kept(1)), "b");
    EXPECT_EQ(ReadText(Kept(2)), "c");
    EXPECT_EQ(ReadText(Kept(3)), "d");
    EXPECT_EQ(ReadText(Kept(4)), "g");
    EXPECT_EQ(Kept(0).filename(), "save.json.corrupt");
    EXPECT_EQ(Kept(4).filename(), "save.json.corrupt.4");
    EXPECT_FALSE(fs::exists(JsonDataSerializer::KeptAsidePath(file, 5)));
}

TEST_F(JsonDataSerializerTest, FailedSaveLeavesTheOldFileAndALaterSaveSucceeds) {
    ASSERT_TRUE(serializer.Save(Sample{}, file));
    Sample changed;
    changed.level = 8;

    // From here until Free() a save cannot complete. The old file survives because the new text
    // goes to a temporary file first and takes over the name only once it is written.
    TestSupport::FullDisk full;
    EXPECT_FALSE(serializer.Save(changed, file));
    EXPECT_EQ(ReadText(file), kDefaultText);
    EXPECT_FALSE(Platform::Log::Errors().empty());
    EXPECT_TRUE(TestSupport::TemporaryFilesIn(dir).empty()) << "the half-written file is gone";

    full.Free();
    ASSERT_TRUE(serializer.Save(changed, file));
    EXPECT_EQ(serializer.Load<Sample>(file)->level, 8);
}

// Another copy of the game half way through its own save of the same file (an older version of the game
// saved through "<file>.tmp"): its file is neither written into nor taken away.
TEST_F(JsonDataSerializerTest, AnotherWritersTemporaryFileIsLeftAsItIs) {
    ASSERT_TRUE(serializer.Save(Sample{}, file));
    const fs::path temporary = dir / "save.json.tmp";
    const int other = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    // A flock belongs to the open file description, so this one also conflicts with a lock tried
    // through another open() in the same process. It stands in for a second running game.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    ASSERT_EQ(::write(other, "{\"lev", 5), 5);
    // Even one that has been at it for minutes.
    const timespec old[2] = {{.tv_sec = 1000000000, .tv_nsec = 0}, {.tv_sec = 1000000000, .tv_nsec = 0}};
    // Has to follow the write, which would set the modification time to now again.
    ASSERT_EQ(::futimens(other, old), 0);

    Sample changed;
    changed.level = 8;
    ASSERT_TRUE(serializer.Save(changed, file));
    EXPECT_EQ(serializer.Load<Sample>(file)->level, 8);
    EXPECT_EQ(ReadText(temporary), "{\"lev") << "the other writer's text was touched";
    ::close(other);
}

// Someone who can write into the data folder plants links where saves put their files. A save writes
// only into a file it has just created, and replaces a link at the file's own name instead of
// following it.
TEST_F(JsonDataSerializerTest, ASaveNeverWritesThroughALink) {
    // Each link has its own target, so a failure shows which path was followed: the temporary name
    // or the file's own name.
    const fs::path victim = dir / "victim.txt", other = dir / "other.txt";
    WriteText(victim, "precious");
    WriteText(other, "also precious");
    fs::create_symlink(victim, dir / "save.json.tmp");
    fs::create_symlink(other, file);

    ASSERT_TRUE(serializer.Save(Sample{}, file));
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_EQ(ReadText(other), "also precious");
    // ReadText() follows links, so reading the right text would not prove that the link itself was
    // replaced.
    EXPECT_FALSE(fs::is_symlink(file)) << "the save became a link";
    EXPECT_EQ(ReadText(file), kDefaultText);
    EXPECT_TRUE(TestSupport::TemporaryFilesIn(dir).empty()) << "the planted link is taken away";
}

TEST_F(JsonDataSerializerTest, ACrashsLeftoverTemporaryFilesGoWithTheNextSave) {
    // Only `old` meets all the conditions for removal. The others each miss at least one: `fresh`
    // is too young, `folder` is not a file, and `stranger` starts with another file's name.
    const fs::path old = dir / "save.json.tmp.k3j2h1g0f9", fresh = dir / "save.json.tmp.a1b2c3d4e5",
                   folder = dir / "save.json.tmp.folder", stranger = dir / "other.json.tmp.k3j2h1g0f9";
    for (const fs::path& p : {old, fresh, stranger}) WriteText(p, "{\"half");
    fs::create_directory(folder);
    // Moves the times back after the writing streams have closed, so these files are old and
    // nobody holds a lock on them.
    for (const fs::path& p : {old, stranger})
        fs::last_write_time(p, fs::last_write_time(p) - std::chrono::hours(1));

    ASSERT_TRUE(serializer.Save(Sample{}, file));
    EXPECT_FALSE(fs::exists(old)) << "unlocked and untouched for an hour: a crash's";
    EXPECT_TRUE(fs::exists(fresh)) << "written a moment ago: maybe a writer just starting";
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::exists(stranger)) << "another file's";
}

TEST_F(JsonDataSerializerTest, SaveOverAFolderFailsAndLeavesNoTemporaryFile) {
    fs::create_directory(file);
    // A folder at the path does not count as a saved file.
    EXPECT_FALSE(serializer.Exists(file));
    EXPECT_FALSE(serializer.Save(Sample{}, file));
    EXPECT_TRUE(TestSupport::TemporaryFilesIn(dir).empty());
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(JsonDataSerializerTest, SaveCreatesAMissingFolder) {
    const fs::path nested = dir / "one" / "two" / "save.json";
    ASSERT_TRUE(serializer.Save(Sample{}, nested));
    EXPECT_EQ(ReadText(nested), kDefaultText);
}

TEST_F(JsonDataSerializerTest, RefusesToOverwriteAnUnusableFileItCouldNotKeepAside) {
    // A folder in each slot leaves no place where the unusable file could be kept.
    for (int slot = 0; slot < JsonDataSerializer::kKeptAsideSlots; ++slot) fs::create_directory(Kept(slot));
    WriteText(file, "{broken");

    EXPECT_FALSE(serializer.Load<Sample>(file).has_value());
    EXPECT_EQ(ReadText(file), "{broken") << "could not be moved, so it stays";
    EXPECT_FALSE(serializer.Save(Sample{}, file)) << "saving now would destroy it";
    EXPECT_EQ(ReadText(file), "{broken");

    for (int slot = 0; slot < JsonDataSerializer::kKeptAsideSlots; ++slot) fs::remove(Kept(slot));
    // No Load comes in between: Save itself keeps the unusable file aside in slot 0, now that
    // there is room, and then writes.
    ASSERT_TRUE(serializer.Save(Sample{}, file));
    EXPECT_EQ(ReadText(Kept(0)), "{broken");
    EXPECT_EQ(ReadText(file), kDefaultText);
}

TEST_F(JsonDataSerializerTest, DeleteRemovesTheFileAndIgnoresAMissingOne) {
    ASSERT_TRUE(serializer.Save(Sample{}, file));
    EXPECT_TRUE(serializer.Exists(file));
    serializer.Delete(file);
    EXPECT_FALSE(serializer.Exists(file));
    // Deleting what is already gone is not an error and logs nothing.
    serializer.Delete(file);
    EXPECT_TRUE(Platform::Log::Errors().empty());
}

TEST(JsonDataSerializerParse, AnObjectOfManyMembersKeepsThemInFileOrderAndCountsRepeats) {
    // Large enough to make a linear search for repeated names very slow: comparing each name with
    // all earlier ones would take about 20 billion comparisons.
    constexpr int kMembers = 200000;
    std::string text = "{";
    // Counts down from k199999 to k0, so neither sorting by name nor by number would give the
    // order the test expects.
    for (int i = kMembers - 1; i >= 0; --i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("k5":"five"})";
    JsonDataSerializer::ParseNotes notes;
    const auto document = JsonDataSerializer::Parse(text, &notes);
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(document->size(), static_cast<std::size_t>(kMembers));
    EXPECT_EQ(notes.repeatedKeys, 1u);
    // The underlying container shows the members in stored order. k0 is last, at size - 1, so k5
    // is at size - 6.
    const Velto::Serialization::Json::object_t::Container& members =
        document->get_ref<const Velto::Serialization::Json::object_t&>();
    EXPECT_EQ(members.front().first, "k" + std::to_string(kMembers - 1));
    EXPECT_EQ(members.back().first, "k0");
    EXPECT_EQ(members[members.size() - 6].first, "k5") << "a repeat keeps the place of the first";
    EXPECT_EQ(members[members.size() - 6].second, "five") << "and the value of the last";
    EXPECT_EQ(document->at("k1234"), 1234);
}

TEST(JsonDataSerializerParse, AcceptsNestingUpToTheLimitAndRejectsDeeper) {
    // Taken from the class so that the test follows the limit: exactly that many open brackets
    // pass and one more fails.
    const int limit = JsonDataSerializer::kMaxDepth;
    EXPECT_TRUE(JsonDataSerializer::Parse(std::string(limit, '[') + std::string(limit, ']')).has_value());
    EXPECT_FALSE(
        JsonDataSerializer::Parse(std::string(limit + 1, '[') + std::string(limit + 1, ']')).has_value());
    // Brackets inside strings, escaped quotes included, are not nesting.
    const std::string inString = "[\"\\\"" + std::string(1000, '[') + "\"]";
    // The text is one array holding one string, which starts with an escaped quote. A scan that
    // took that quote for the end of the string would count the 1000 brackets after it as nesting.
    EXPECT_TRUE(JsonDataSerializer::Parse(inString).has_value());
}

}  // namespace
