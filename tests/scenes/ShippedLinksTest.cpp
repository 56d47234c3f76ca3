/*
 * Runs the game on its baked assets and checks that, with no server address set, it requests
 * nothing from the web and opens no link. A counting wrapper around the real web service goes in
 * before the boot, so requests made during startup count too. After the run the test reads the
 * links, the server system and the settings from the engine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/VEngine.h"
#include "locale/TikoSettings.h"
#include "locale/TikoSettingsView.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/net/CurlWeb.h"
#include "platform/net/UrlOpener.h"
#include "scenes/GameScenes.h"
#include "shell/TikoLinks.h"
#include "shell/TikoServerSystem.h"
#include "support/ScratchFolder.h"

namespace {

/// The real web service, counting what it is asked for.
class CountingWeb : public Platform::IWeb {
  public:
    std::unique_ptr<Platform::WebRequest> Get(std::string_view url, Platform::WebContent content) override {
        // Counted before the request is passed on, so one that fails later still counts.
        ++gets;
        return _web.Get(url, content);
    }
    void DeliverCompletions() override { _web.DeliverCompletions(); }
    int gets = 0;

  private:
    Platform::CurlWeb _web;
};

}  // namespace

TEST(ShippedLinks, TheGameAsksForNothingOnlineAndOffersNoLinkWithoutAnAddress) {
    const char* baked = std::getenv("ICECREAM_ASSETS");
    // Stops here when the variable is unset, because a null pointer must not reach assetDir below.
    ASSERT_NE(baked, nullptr) << "run through ctest, which points ICECREAM_ASSETS at the baked assets";
    TestSupport::ScratchFolder data;
    Platform::App app({.dataDir = data.Path(), .assetDir = baked});
    auto web = std::make_unique<CountingWeb>();
    // Taken before the move, which hands over ownership but leaves the object where it is.
    CountingWeb& counting = *web;
    app.SetWeb(std::move(web));
    Scenes::RegisterScenes(app.Scenes());
    app.Boot();
    // 600 steps of a thirtieth make 20 seconds of game time.
    for (int i = 0; i < 600; ++i) app.Step(1.0f / 30);

    auto* engine = Velto::VEngine::Instance();
    ASSERT_NE(engine, nullptr);
    const auto* links = engine->GetSystem<Tiko::TikoLinks>();
    ASSERT_NE(links, nullptr);
    EXPECT_TRUE(links->Model().promoServer.baseUrl.empty());
    EXPECT_EQ(links->RateUsUrl().Get(), "");
    EXPECT_EQ(engine->GetSystem<Tiko::TikoServerSystem>()->Attempts(), 0);
    EXPECT_EQ(counting.gets, 0);

    // The privacy link is routed through the gate, and with no address it opens nothing.
    auto* settings = engine->GetSystem<Tiko::TikoSettings>();
    ASSERT_TRUE(settings && settings->view);
    EXPECT_TRUE(settings->view->openLink);
    // The list is static, so the test compares its length before and after instead of expecting it
    // empty.
    const std::size_t before = Platform::UrlOpener::Opened().size();
    settings->view->PrivacyPolicy();
    EXPECT_EQ(Platform::UrlOpener::Opened().size(), before);
}
