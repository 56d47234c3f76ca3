#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/RunGame.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "scenes/GameScenes.h"

using E2E::RunGame;

namespace {

std::vector<std::string> RegisteredScenes() {
    Platform::World world;
    Platform::SceneManager scenes(world);
    Scenes::RegisterScenes(scenes);
    std::vector<std::string> names;
    for (int i = 0; i < scenes.SceneCount(); ++i) names.push_back(*scenes.NameOf(i));
    return names;
}

/// The monkey's closing line: "icecream: --monkey: ... : Place n, Place n; not reached: ...".
std::string MonkeyLine(const std::string& output) {
    const auto at = output.find("icecream: --monkey: ");
    if (at == std::string::npos) return {};
    return output.substr(at, output.find('\n', at) - at);
}

struct Seeded {
    std::uint32_t seed;
};

void PrintTo(const Seeded& s, std::ostream* os) {
    *os << "seed " << s.seed;
}

std::string PrintSeed(const testing::TestParamInfo<Seeded>& info) {
    return "Seed" + std::to_string(info.param.seed);
}

class MonkeyThenBot : public testing::TestWithParam<Seeded> {};

}  // namespace

#ifdef ICECREAM_HAVE_SDL
// A thousand random touches on every scene and page the game comes to, the bot playing on after each
// from wherever the monkey left the game, with a finger of the monkey's resting on the screen: nothing
// crashes, no sanitizer speaks, every finger comes off, every scene and page gets the monkey, and the
// bot plays to the end.
TEST_P(MonkeyThenBot, EveryPageTakesTheMonkeyAndTheBotPlaysOnToTheEnd) {
    E2E::TempDir data("data");
    const std::string args = "--headless --monkey 1000 --autoplay --dt 0.0166667 --size 480x270 --seed " +
                             std::to_string(GetParam().seed) + " --data-dir " + data.str();
    const auto r = RunGame(args);
    const std::string line = MonkeyLine(r.output);
    ASSERT_FALSE(line.empty()) << r.output;
    EXPECT_EQ(r.exitCode, 0) << "icecream " << args << "\n" << r.output;
    EXPECT_NE(r.output.find("--autoplay: played to the end"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("still down"), std::string::npos) << r.output;
    EXPECT_NE(line.find("not reached: none"), std::string::npos) << line;
    for (const std::string& scene : RegisteredScenes())
        EXPECT_TRUE(std::regex_search(line, std::regex("[:,] " + scene + "(/\\w+)? [1-9]")))
            << scene << ": " << line;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyThenBot, testing::Values(Seeded{2}), PrintSeed);

// Alone, the monkey wanders from the scene it starts on and leaves every finger lifted.
TEST(Monkey, AloneOnAnySceneItEndsWithEveryFingerLifted) {
    for (const std::string& scene : RegisteredScenes()) {
        E2E::TempDir data("data");
        const std::string args = "--headless --monkey 600 --dt 0.0166667 --size 480x270 --seed 5 --scene " +
                                 scene + " --data-dir " + data.str();
        const auto r = RunGame(args);
        EXPECT_EQ(r.exitCode, 0) << "icecream " << args << "\n" << r.output;
        EXPECT_NE(MonkeyLine(r.output).find(scene), std::string::npos) << r.output;
    }
}

// Upright, the game waits to be turned sideways and the monkey's touches reach nothing: a tour that
// played no scene is no pass.
TEST(Monkey, OnAnUprightScreenItSaysTheScenesGotNothingAndFails) {
    E2E::TempDir data("data");
    const std::string args =
        "--headless --monkey 100 --dt 0.0166667 --size 270x480 --seed 5 --data-dir " + data.str();
    const auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 1) << "icecream " << args << "\n" << r.output;
    EXPECT_NE(r.output.find("scenes got no event (the screen stands upright"), std::string::npos) << r.output;
}
#endif

TEST(Monkey, OptionsThatDoNotGoTogetherAreRefused) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--headless --monkey 0", "--monkey takes"},
        {"--headless --monkey lots", "--monkey takes"},
        {"--monkey 10", "--monkey goes with --headless"},
        {"--headless --monkey 10 --replay run.jsonl", "--monkey and --replay"},
    };
    for (const auto& c : cases) {
        const auto r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " printed: " << r.output;
    }
}
