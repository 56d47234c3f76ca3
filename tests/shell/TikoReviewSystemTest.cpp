/*
 * Checks which market a build belongs to and how a review request runs through that market's
 * service. The platform, the billing mode file and the service together decide whether the review
 * system gets a controller, so they are set before it starts. A scripted service keeps each
 * operation pending until the test finishes it, which lets the tests look between the request, the
 * launch and the report. The platform and the service are global state and are put back after use.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Routine.h"
#include "platform/net/MarketReview.h"
#include "platform/render/Screen.h"
#include "shell/ShellRig.h"
#include "shell/TikoPlatformDependentString.h"
#include "shell/TikoReviewSystem.h"
#include "shell/TikoReview_Android.h"
#include "shell/TikoReview_iOS.h"

namespace {

using Platform::PlatformId;

class MarketTest : public ::testing::Test {
  protected:
    // The platform is set globally, so it would carry over into later tests.
    ~MarketTest() override { Platform::Screen::SetPlatform(PlatformId::Desktop); }
    void WriteBillingMode(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(rig.assets.Path() / "BillingMode.txt") << text;
    }
    // The rig is not booted here: some tests need the platform, file and service in place first,
    // and one needs no engine at all.
    ShellRig::EngineScene rig{
        {{"TikoReviewSystem", [](Platform::Node& n) { n.AddComponent<Tiko::TikoReviewSystem>(); }}}};
};

}  // namespace

TEST_F(MarketTest, TheMarketComesFromThePlatformAndTheBuildsBillingMode) {
    struct Case {
        PlatformId platform;
        const char* billingMode;  // nullptr: the build ships none
        const char* expected;
    };
    // A missing file means amazon, on Android and desktop alike. GooglePlay inside the JSON turns
    // Android to google, while on iOS the platform decides and the same mode still gives ios.
    for (const Case& c :
         {Case{PlatformId::Android, nullptr, "amazon"}, Case{PlatformId::Desktop, nullptr, "amazon"},
          Case{PlatformId::Android, "{\"mode\": \"GooglePlay\"}", "google"},
          Case{PlatformId::Android, "{\"mode\": \"AmazonAppStore\"}", "amazon"},
          Case{PlatformId::IOS, "GooglePlay", "ios"}}) {
        std::filesystem::remove(rig.assets.Path() / "BillingMode.txt");
        if (c.billingMode) WriteBillingMode(c.billingMode);
        // Drops what the case before loaded, so the file just written or removed is the one that
        // counts.
        Platform::Resources::UnloadAll();
        Platform::Screen::SetPlatform(c.platform);
        const Tiko::TikoPlatformDependentString text("ios", "google", "amazon");
        EXPECT_EQ(text.Get(), c.expected) << (c.billingMode ? c.billingMode : "no billing mode");
    }
}

TEST_F(MarketTest, WithoutAReviewServiceEveryRequestFailsAtOnceAndOnlyOnce) {
    rig.Boot();
    auto& review = rig.System<Tiko::TikoReviewSystem>();
    EXPECT_FALSE(review.HasController());
    std::vector<bool> reports;
    review.Show([&](Tiko::ReviewStatus s) { reports.push_back(s.Success); });
    // The failure arrives inside Show itself, before a single frame has run.
    EXPECT_EQ(reports, std::vector<bool>{false});
    // Further frames must not bring a second report.
    for (int i = 0; i < 10; ++i) rig.app->Step(1.0f / 60);
    EXPECT_EQ(reports, std::vector<bool>{false});
    review.Show();  // nobody listening is fine too
}

namespace {

/// A scripted stand-in for the market's review service: each call hands back an operation that the
/// test finishes when it likes, with the outcome it likes.
class ScriptedMarket : public Platform::IMarketReviewService {
  public:
    // Both flags start false, so a new operation is pending until Finish is called on it.
    struct Op : Platform::MarketReviewOperation {
        bool done = false, ok = false;
        Platform::MarketReviewInfo info;
        bool IsDone() const override { return done; }
        bool IsSuccessful() const override { return ok; }
        Platform::MarketReviewInfo Info() const override { return info; }
    };
    std::shared_ptr<Platform::MarketReviewOperation> RequestReviewFlow() override {
        calls.push_back("request");
        request = std::make_shared<Op>();
        // The handle marks the flow, so the launch can be checked against the one requested.
        request->info.handle = flow;
        return request;
    }
    std::shared_ptr<Platform::MarketReviewOperation> LaunchReviewFlow(
        const Platform::MarketReviewInfo& info) override {
        // Compares pointers, not the number behind them: another int holding 7 would count as
        // another flow.
        calls.push_back(info.handle == flow ? "launch the requested flow" : "launch another flow");
        launch = std::make_shared<Op>();
        return launch;
    }
    static void Finish(const std::shared_ptr<Op>& op, bool ok) {
        // The outcome is stored before done, so an operation seen as done already has its result.
        op->ok = ok;
        op->done = true;
    }

    std::vector<std::string> calls;
    // Each holds the latest operation of its kind and is null until the first call.
    std::shared_ptr<Op> request, launch;
    std::shared_ptr<const int> flow = std::make_shared<int>(7);
};

class GooglePlayReview : public MarketTest {
  protected:
    GooglePlayReview() {
        // Platform, billing mode and service come before the boot, since the review system picks
        // its controller when it starts.
        Platform::Screen::SetPlatform(PlatformId::Android);
        WriteBillingMode("GooglePlay");
        Platform::MarketReview::Set(market);
        rig.Boot();
    }
    // Runs before the base destructor, which then puts the platform back.
    ~GooglePlayReview() override { Platform::MarketReview::Set(nullptr); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rig.app->Step(1.0f / 60);
    }
    std::shared_ptr<ScriptedMarket> market = std::make_shared<ScriptedMarket>();
};

}  // namespace

TEST_F(GooglePlayReview, RequestsThenLaunchesTheFlowAndReportsExactlyOnce) {
    struct Case {
        bool requestOk;
        bool launchOk;  // unused when the request fails
        std::vector<std::string> calls;
        bool reported;
    };
    // In the last case the request fails, so no launch may follow and its launchOk has no effect.
    for (const Case& c : {Case{true, true, {"request", "launch the requested flow"}, true},
                          Case{true, false, {"request", "launch the requested flow"}, false},
                          Case{false, true, {"request"}, false}}) {
        SCOPED_TRACE(std::string("request ") + (c.requestOk ? "ok" : "failed") + ", launch " +
                     (c.launchOk ? "ok" : "failed"));
        // All cases share one market, so the calls of the case before are cleared.
        market->calls.clear();
        auto& review = rig.System<Tiko::TikoReviewSystem>();
        ASSERT_TRUE(review.HasController());
        std::vector<bool> reports;
        review.Show([&](Tiko::ReviewStatus s) { reports.push_back(s.Success); });
        Frames(5);
        EXPECT_EQ(market->calls, std::vector<std::string>{"request"});
        EXPECT_TRUE(reports.empty()) << "nothing is reported while the request is pending";

        ScriptedMarket::Finish(market->request, c.requestOk);
        Frames(5);
        // After a failed request, launch still points at the operation of an earlier case, so it
        // is touched only when a new one was made.
        if (c.requestOk) {
            EXPECT_TRUE(reports.empty()) << "nothing is reported while the launch is pending";
            ScriptedMarket::Finish(market->launch, c.launchOk);
            Frames(5);
        }
        EXPECT_EQ(market->calls, c.calls);
        EXPECT_EQ(reports, std::vector<bool>{c.reported});
        // Half a second more would reveal a late second report.
        Frames(30);
        EXPECT_EQ(reports, std::vector<bool>{c.reported}) << "one report per request";
    }
}

TEST_F(GooglePlayReview, ARequestNobodyListensToStillRunsTheFlow) {
    rig.System<Tiko::TikoReviewSystem>().Show();
    Frames(1);
    ScriptedMarket::Finish(market->request, true);
    Frames(2);
    // Finish dereferences the operation, so the test must stop here if no launch was made.
    ASSERT_NE(market->launch, nullptr);
    ScriptedMarket::Finish(market->launch, true);
    Frames(2);
    EXPECT_EQ(market->calls, (std::vector<std::string>{"request", "launch the requested flow"}));
}

TEST_F(MarketTest, OnlyAGooglePlayBuildWithTheMarketsServiceGetsTheDialog) {
    struct Case {
        PlatformId platform;
        const char* billingMode;
        bool service;
        bool expected;
    };
    rig.Boot();
    auto& review = rig.System<Tiko::TikoReviewSystem>();
    // Only the first case has all three: Android, the GooglePlay mode and a service. The next
    // three each change one of them, and the last has none.
    for (const Case& c : {Case{PlatformId::Android, "GooglePlay", true, true},
                          Case{PlatformId::Android, "GooglePlay", false, false},
                          Case{PlatformId::Android, "AmazonAppStore", true, false},
                          Case{PlatformId::IOS, "GooglePlay", true, false},
                          Case{PlatformId::Desktop, nullptr, false, false}}) {
        std::filesystem::remove(rig.assets.Path() / "BillingMode.txt");
        if (c.billingMode) WriteBillingMode(c.billingMode);
        Platform::Resources::UnloadAll();
        Platform::Screen::SetPlatform(c.platform);
        Platform::MarketReview::Set(c.service ? std::make_shared<ScriptedMarket>() : nullptr);
        // The system already started at the boot, so it is taken through its start again to choose
        // anew for each case.
        review.InitSystem();
        review.StartSystem(*Velto::VEngine::Instance());
        EXPECT_EQ(review.HasController(), c.expected)
            << static_cast<int>(c.platform) << " " << (c.billingMode ? c.billingMode : "-") << " "
            << c.service;
    }
    // The fixture's destructor restores only the platform, so the service is cleared here.
    Platform::MarketReview::Set(nullptr);
}

TEST(TikoReviewIos, WaitsOneFrameAndEndsWithoutReporting) {
    Tiko::TikoReview_iOS ios;
    int reports = 0;
    // The routine is resumed by hand, without an app, so each resumption stands for one frame.
    Platform::Routine routine = ios.RequestReview([&](Tiko::ReviewStatus) { ++reports; });
    EXPECT_TRUE(routine.Resume()) << "the first resumption only reaches the one-frame wait";
    EXPECT_FALSE(routine.Resume());
    EXPECT_TRUE(routine.IsDone());
    // The routine has finished, yet the callback was not called, so a caller on iOS cannot wait
    // for a report.
    EXPECT_EQ(reports, 0);
}
