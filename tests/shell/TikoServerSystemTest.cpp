/*
 * Checks the server system against real HTTP: it downloads a model from a loopback server,
 * publishes it once, and after a failure waits and tries again. Start builds a fresh engine around
 * the system and points it at one route, so the choice of route decides which outcome a test sees.
 * The download finishes outside the frame loop, so tests step frames until a condition holds
 * instead of counting them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/net/CurlWeb.h"
#include "shell/ShellRig.h"
#include "shell/TikoServerSystem.h"
#include "support/Frames.h"
#include "support/LoopbackHttpServer.h"

namespace {

using TestSupport::CannedResponse;

constexpr std::size_t kMaxBody = 64 * 1024;

const char* const kModel = R"({"promos": [{"id": "google", "items": [{"id": "pie", "title": "Pie",
    "url": "https://example.org/pie", "icon": {"id": "i", "url": "https://example.org/i.png"}}]}],
    "ads": [{"id": "banner", "prio": 2, "isDisabled": true}]})";

class ServerSystemTest : public ::testing::Test {
  protected:
    /// Boots an engine whose server system asks `path` of the loopback server.
    Tiko::TikoServerSystem& Start(const std::string& path) {
        rig = std::make_unique<ShellRig::EngineScene>(
            std::vector<Platform::NodeTemplate>{{"TikoServerSystem", [this, path](Platform::Node& n) {
                                                     auto& s = n.AddComponent<Tiko::TikoServerSystem>();
                                                     s.baseUrl = server.Url("/promo/");
                                                     s.modelName = path;
                                                     s.delayRetry = 1;
                                                 }}});
        // Tight limits, so a slow or huge answer fails quickly.
        rig->app->SetWeb(std::make_unique<Platform::CurlWeb>(Platform::WebLimits{1.0f, 1.0f, kMaxBody, 3}));
        // Boot comes after SetWeb so that the very first download already runs under the tight
        // limits.
        rig->Boot();
        return rig->System<Tiko::TikoServerSystem>();
    }

    // Each bad route fails for one reason. The 500 carries a body that would parse, and the huge
    // one is valid JSON padded with 131072 spaces, twice the limit, so neither can be rejected for
    // its syntax.
    TestSupport::LoopbackHttpServer server{{
        {"/promo/model.json", {200, kModel}},
        {"/promo/server-error.json", {500, R"({"promos": []})"}},
        {"/promo/garbage.json", {200, "<html>maintenance</html>", "text/html"}},
        {"/promo/huge.json", {200, R"({"ads": [)" + std::string(kMaxBody * 2, ' ') + "]}"}},
        {"/promo/slow.json", {.hang = true}},
    }};
    std::unique_ptr<ShellRig::EngineScene> rig;
};

}  // namespace

TEST_F(ServerSystemTest, AGoodAnswerIsPublishedOnceAndNeverAskedAgain) {
    auto& system = Start("model.json");
    int published = 0;
    auto sub = system.Model.Subscribe([&](const Tiko::TikoServerModel&) { ++published; });
    ASSERT_TRUE(TestSupport::StepUntil(*rig->app, [&] { return published > 0; }));
    const Tiko::TikoServerModel& model = system.Model.Value();
    ASSERT_EQ(model.promos.size(), 1u);
    EXPECT_EQ(model.promos[0].items.at(0).icon.url, "https://example.org/i.png");
    ASSERT_EQ(model.ads.size(), 1u);
    EXPECT_EQ(model.ads[0].prio, 2);
    EXPECT_TRUE(model.ads[0].isDisabled);
    // 150 frames are 2.5 s of frame time, more than two retry delays of 1 s, so a system that kept
    // asking would show it here.
    for (int i = 0; i < 150; ++i) rig->app->Step(1.0f / 60);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(system.Attempts(), 1);
    EXPECT_EQ(server.Hits("/promo/model.json"), 1);
}

TEST_F(ServerSystemTest, AnyFailedDownloadIsRetriedAfterTheDelayAndPublishesNothing) {
    // missing.json has no route and gets the server's 404. All the paths share one server, which
    // stops after 64 connections or 60 s, so a longer list or more attempts per path must fit
    // within that.
    for (const char* path : {"missing.json", "server-error.json", "garbage.json", "huge.json", "slow.json"}) {
        auto& system = Start(path);
        int published = 0;
        auto sub = system.Model.Subscribe([&](const Tiko::TikoServerModel&) { ++published; });
        ASSERT_TRUE(TestSupport::StepUntil(*rig->app, [&] { return system.IsRetrying(); })) << path;
        EXPECT_EQ(system.Attempts(), 1) << path << ": no new attempt before the delay";
        // A second failure and a third attempt, then the test stops looking.
        ASSERT_TRUE(TestSupport::StepUntil(*rig->app, [&] { return system.Attempts() >= 3; })) << path;
        EXPECT_EQ(published, 0) << path;
        EXPECT_TRUE(system.Model.Value().promos.empty()) << path;
        // Start builds the new scene before its assignment releases the old one, so without this
        // two engines would exist at once.
        rig.reset();
    }
}

TEST_F(ServerSystemTest, TheModelAddressJoinsBaseAndNameAsAPath) {
    Tiko::TikoServerSystem s;
    // Trailing slashes of the base and the leading slash of the name collapse into one, whether
    // the base ends in none, one or two.
    for (const char* base :
         {"https://example.org/promo", "https://example.org/promo/", "https://example.org/promo//"}) {
        s.baseUrl = base;
        s.modelName = "/model.json";
        EXPECT_EQ(s.ModelUrl(), "https://example.org/promo/model.json") << base;
    }
}
