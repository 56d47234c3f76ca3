/*
 * Checks which market's text is chosen and how a review request ends when there is no review
 * service. The choice depends on the current platform and on a billing mode file among the assets,
 * so the first test changes both from case to case and needs no booted engine. The second boots
 * one to reach the review system.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Screen.h"
#include "shell/ShellRig.h"
#include "shell/TikoPlatformDependentString.h"
#include "shell/TikoReviewSystem.h"

namespace {

using Platform::PlatformId;

class MarketTest : public ::testing::Test {
  protected:
    // The platform is set for the whole process, so it is put back for the tests that follow.
    ~MarketTest() override { Platform::Screen::SetPlatform(PlatformId::Desktop); }
    void WriteBillingMode(const std::string& text) {
        std::ofstream(rig.assets.Path() / "BillingMode.txt") << text;
    }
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
    // The last case shows the order of the two inputs: on iOS the platform decides, even with
    // GooglePlay in the file.
    for (const Case& c :
         {Case{PlatformId::Android, nullptr, "amazon"}, Case{PlatformId::Desktop, nullptr, "amazon"},
          Case{PlatformId::Android, "{\"mode\": \"GooglePlay\"}", "google"},
          Case{PlatformId::Android, "{\"mode\": \"AmazonAppStore\"}", "amazon"},
          Case{PlatformId::IOS, "GooglePlay", "ios"}}) {
        // Clears the file of the case before, so that a nullptr case really has none.
        std::filesystem::remove(rig.assets.Path() / "BillingMode.txt");
        if (c.billingMode) WriteBillingMode(c.billingMode);
        // Drops what is already loaded, otherwise the billing mode of an earlier case could be
        // read again.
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
    // Checked before any frame has run, so the failure is reported inside Show. The ten frames
    // below would reveal a second report.
    EXPECT_EQ(reports, std::vector<bool>{false});
    for (int i = 0; i < 10; ++i) rig.app->Step(1.0f / 60);
    EXPECT_EQ(reports, std::vector<bool>{false});
    review.Show();  // nobody listening is fine too
}
