#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/App.h"
#include "platform/base/RoutineRunner.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/CurlWeb.h"
#include "platform/net/Web.h"
#include "platform/net/WebUrl.h"
#include "platform/scene/Node.h"
#include "support/Frames.h"
#include "support/LoopbackHttpServer.h"
#include "support/PictureBytes.h"

using Platform::App;
using Platform::CurlWeb;
using Platform::WebContent;
using Platform::WebLimits;
using Platform::WebRequest;
using Platform::WebResult;
using TestSupport::CannedResponse;
using TestSupport::LoopbackHttpServer;
using TestSupport::StepUntil;
using TestSupport::WaitWithoutFrames;

namespace {

constexpr std::size_t kLimit = 64 * 1024;
const std::string kJson = R"({"id":"zeli","prio":3})";

std::map<std::string, CannedResponse> Routes() {
    return {
        {"/json", {200, kJson}},
        {"/missing", {404, "no such page"}},
        {"/broken", {500, "oops"}},
        {"/empty", {204, ""}},
        {"/hang", {.hang = true}},
        {"/big-declared", {200, std::string(kLimit + 1, 'x')}},
        {"/big-streamed", {200, std::string(kLimit + 1, 'x'), "text/plain", {}, false}},
        {"/limit-declared", {200, std::string(kLimit, 'x')}},
        {"/limit-streamed", {200, std::string(kLimit, 'x'), "text/plain", {}, false}},
        {"/to-json", {302, "", "text/plain", {"Location: /json"}}},
        {"/to-file", {302, "", "text/plain", {"Location: file:///etc/passwd"}}},
        {"/to-ftp", {302, "", "text/plain", {"Location: ftp://{base}/json"}}},
        {"/to-dict", {302, "", "text/plain", {"Location: dict://{base}/json"}}},
        {"/loop", {302, "", "text/plain", {"Location: /loop"}}},
        {"/pic.png", {200, TestSupport::PngBytes(3, 5), "image/png"}},
        {"/pic.jpg", {200, TestSupport::JpegBytes(7, 4), "image/jpeg"}},
        {"/huge.png", {200, TestSupport::PngBytes(100000, 2), "image/png"}},
        {"/cut.jpg", {200, TestSupport::JpegBytes(7, 4).substr(0, 30), "image/jpeg"}},
    };
}

std::unique_ptr<App> NewApp() {
    auto app = std::make_unique<App>();
    app->SetWeb(std::make_unique<CurlWeb>(WebLimits{2.0f, 1.5f, kLimit, 3}));
    return app;
}

class WebTest : public ::testing::Test {
  protected:
    bool Finish(WebRequest& r) {
        return StepUntil(*app, [&] { return r.IsDone(); });
    }
    std::unique_ptr<WebRequest> GetAndFinish(const std::string& url, WebContent content = WebContent::Text) {
        auto r = app->Web().Get(url, content);
        EXPECT_TRUE(Finish(*r)) << url;
        return r;
    }

    LoopbackHttpServer server{Routes()};
    std::unique_ptr<App> app = NewApp();
};

}  // namespace

TEST_F(WebTest, AnAnswerIsDeliveredOnTheMainThreadOnlyWhenFramesAreStepped) {
    const auto mainThread = std::this_thread::get_id();
    auto request = app->Web().Get(server.Url("/json"));
    std::vector<std::thread::id> calls;
    auto sub = request->OnComplete += [&](WebRequest&) { calls.push_back(std::this_thread::get_id()); };
    ASSERT_TRUE(WaitWithoutFrames([&] { return server.Hits("/json") == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the worker finish the transfer
    EXPECT_FALSE(request->IsDone()) << "nothing arrives while no frame runs";
    EXPECT_TRUE(calls.empty());

    ASSERT_TRUE(Finish(*request));
    for (int i = 0; i < 5; ++i) app->Step(1 / 60.0f);
    EXPECT_EQ(calls, std::vector<std::thread::id>{mainThread});
    EXPECT_EQ(request->Result(), WebResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), kJson);
    EXPECT_EQ(request->Error(), "");
}

namespace {
bool MapsLibcurl() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libcurl") != std::string::npos) return true;
    return false;
}
}  // namespace

TEST_F(WebTest, LibcurlIsOpenedByTheFirstRequestNotByMakingTheService) {
    // Run alone (as CTest runs every test), nothing has asked for an address yet.
    if (!Platform::CurlLibrary::IsLoaded()) {
        EXPECT_FALSE(MapsLibcurl()) << "linked in, not opened on demand";
    }
    auto request = GetAndFinish(server.Url("/json"));
    EXPECT_EQ(request->Result(), WebResult::Success);
    EXPECT_TRUE(Platform::CurlLibrary::IsLoaded());
    EXPECT_TRUE(MapsLibcurl());
}

TEST_F(WebTest, ErrorStatusesAreProtocolErrorsThatKeepTheirBody) {
    struct Case {
        const char* path;
        WebResult result;
        long code;
        const char* body;
    };
    for (const Case& c : {Case{"/missing", WebResult::ProtocolError, 404, "no such page"},
                          Case{"/broken", WebResult::ProtocolError, 500, "oops"},
                          Case{"/nowhere", WebResult::ProtocolError, 404, "not found"},
                          Case{"/empty", WebResult::Success, 204, ""}}) {
        auto r = GetAndFinish(server.Url(c.path));
        EXPECT_EQ(r->Result(), c.result) << c.path;
        EXPECT_EQ(r->ResponseCode(), c.code) << c.path;
        EXPECT_EQ(r->Text(), c.body) << c.path;
        EXPECT_EQ(r->Error().empty(), c.result == WebResult::Success) << c.path;
    }
}

TEST_F(WebTest, AServerThatNeverAnswersTimesOutAndLosesTheConnection) {
    auto r = GetAndFinish(server.Url("/hang"));
    EXPECT_EQ(r->Result(), WebResult::ConnectionError);
    EXPECT_EQ(r->ResponseCode(), 0);
    EXPECT_FALSE(r->Error().empty());
    EXPECT_TRUE(WaitWithoutFrames([&] { return server.ClientsGone("/hang") == 1; }));
}

TEST_F(WebTest, BodiesOverTheLimitAreRefusedWhetherOrNotTheirLengthIsDeclared) {
    struct Case {
        const char* path;
        bool refused;
    };
    for (const Case& c : {Case{"/big-declared", true}, Case{"/big-streamed", true},
                          Case{"/limit-declared", false}, Case{"/limit-streamed", false}}) {
        auto r = GetAndFinish(server.Url(c.path));
        if (c.refused) {
            EXPECT_EQ(r->Result(), WebResult::DataProcessingError) << c.path;
            EXPECT_TRUE(r->Text().empty()) << c.path;
        } else {
            EXPECT_EQ(r->Result(), WebResult::Success) << c.path;
            EXPECT_EQ(r->Text().size(), kLimit) << c.path;
        }
    }
}

TEST_F(WebTest, OnlyHttpAndHttpsAddressesGoOutAndNoneCompletesInsideGet) {
    const std::string base = server.Base();
    const std::vector<std::string> refused = {
        "ftp://" + base + "/json",
        "dict://" + base + "/json",
        "telnet://" + base,
        "gopher://" + base + "/json",
        "file:///etc/passwd",
        "javascript:alert(1)",
        base + "/json",
        "//" + base + "/json",
        "",
        "http://",
        "http:///json",
        "http:\\\\" + base + "\\json",
        "http://" + base + "/js on",
        "http://" + base + "/json\r\nX-Evil: 1",
        "http://" + base + "/caf\xc3\xa9",
        "http://127.0.0.1:99999/json",
        "http://" + base + "/" + std::string(9000, 'a'),
    };
    std::vector<std::unique_ptr<WebRequest>> requests;
    for (auto& url : refused) {
        requests.push_back(app->Web().Get(url));
        EXPECT_FALSE(requests.back()->IsDone()) << url;
    }
    app->Step(1 / 60.0f);
    for (std::size_t i = 0; i < refused.size(); ++i) {
        EXPECT_TRUE(requests[i]->IsDone()) << refused[i];
        EXPECT_EQ(requests[i]->Result(), WebResult::ConnectionError) << refused[i];
        EXPECT_EQ(requests[i]->ResponseCode(), 0) << refused[i];
    }
    auto upper = GetAndFinish("HTTP://" + base + "/json");
    EXPECT_EQ(upper->Result(), WebResult::Success) << "schemes are not case-sensitive";
    EXPECT_EQ(server.Connections(), 1) << "no refused address reached the network";
}

TEST_F(WebTest, RedirectsAreFollowedOnlyToHttpAndOnlySoFar) {
    struct Case {
        const char* path;
        WebResult result;
    };
    for (const Case& c :
         {Case{"/to-json", WebResult::Success}, Case{"/to-file", WebResult::ConnectionError},
          Case{"/to-ftp", WebResult::ConnectionError}, Case{"/to-dict", WebResult::ConnectionError},
          Case{"/loop", WebResult::ConnectionError}}) {
        auto r = GetAndFinish(server.Url(c.path));
        EXPECT_EQ(r->Result(), c.result) << c.path;
        EXPECT_EQ(r->Text(), c.result == WebResult::Success ? kJson : "") << c.path;
    }
    EXPECT_EQ(server.Hits("/json"), 1);
    EXPECT_EQ(server.Hits("/loop"), 4) << "the first request and three redirects";
    EXPECT_EQ(server.Connections(), server.Hits()) << "every connection was an HTTP request";
}

TEST_F(WebTest, ACancelledOrDroppedRequestStopsItsTransferAndIsNeverAnnounced) {
    enum class How { Cancel, Drop };
    struct Case {
        const char* path;
        How how;
    };
    for (const Case& c : {Case{"/hang", How::Cancel}, Case{"/hang", How::Drop}, Case{"/json", How::Cancel},
                          Case{"/json", How::Drop}}) {
        LoopbackHttpServer own(Routes());
        auto r = app->Web().Get(own.Url(c.path));
        int announced = 0;
        auto sub = r->OnComplete += [&](WebRequest&) { ++announced; };
        // No frame before the cancel or the drop: a quick answer finished on the worker by then would be
        // announced by that frame, which is right, and is not what this checks.
        ASSERT_TRUE(WaitWithoutFrames([&] { return own.Hits(c.path) == 1; }));
        if (c.how == How::Cancel) {
            r->Cancel();
            EXPECT_TRUE(r->IsDone());
            EXPECT_EQ(r->Result(), WebResult::ConnectionError);
        } else {
            r.reset();
        }
        if (std::string(c.path) == "/hang") {
            EXPECT_TRUE(StepUntil(*app, [&] { return own.ClientsGone("/hang") == 1; })) << "transfer stopped";
        }
        for (int i = 0; i < 30; ++i) app->Step(1 / 60.0f);
        EXPECT_EQ(announced, 0) << c.path;
    }
}

TEST_F(WebTest, PictureRequestsDecodeTheirBodyAndRefuseWhatIsNoSanePicture) {
    struct Case {
        const char* path;
        int width;  // 0: refused
        int height;
    };
    for (const Case& c : {Case{"/pic.png", 3, 5}, Case{"/pic.jpg", 7, 4}, Case{"/huge.png", 0, 0},
                          Case{"/cut.jpg", 0, 0}, Case{"/json", 0, 0}}) {
        auto r = GetAndFinish(server.Url(c.path), WebContent::Picture);
        if (c.width == 0) {
            EXPECT_EQ(r->Result(), WebResult::DataProcessingError) << c.path;
            EXPECT_EQ(r->Picture(), nullptr) << c.path;
            EXPECT_EQ(r->ResponseCode(), 200) << c.path;
        } else {
            ASSERT_NE(r->Picture(), nullptr) << c.path;
            EXPECT_EQ(r->Picture()->width, c.width) << c.path;
            EXPECT_EQ(r->Picture()->height, c.height) << c.path;
        }
    }
}

TEST(WebUrlTest, LoggedAddressesCarryNoCredentialsQueriesOrFragments) {
    struct Case {
        const char* url;
        const char* logged;
    };
    for (const Case& c : {Case{"https://user:secret@example.com/promo/model.json?token=abc#x",
                               "https://example.com/promo/model.json"},
                          Case{"http://127.0.0.1:8080/a/b", "http://127.0.0.1:8080/a/b"},
                          Case{"ftp://user:secret@example.com/f", "ftp://example.com/f"},
                          Case{"not an address", "(invalid address)"}}) {
        EXPECT_EQ(Platform::WebUrl::ForLog(c.url), c.logged) << c.url;
    }
}

TEST(WebTeardownTest, AnAppDestroyedWithRequestsInFlightStopsThemAndCallsNobodyBack) {
    struct Routines {
        static Platform::Routine OwnRequest(App* a, std::string url, int* calls) {
            auto r = a->Web().Get(url);
            auto sub = r->OnComplete += [calls](WebRequest&) { ++*calls; };
            co_await Platform::WaitUntil{[p = r.get()] { return p->IsDone(); }};
            ++*calls;
        }
    };
    LoopbackHttpServer server(Routes());
    int calls = 0;
    std::unique_ptr<WebRequest> hanging, served;  // held by someone who outlives the app
    {
        auto app = NewApp();
        auto& node = app->GetWorld().CreateRoot("Downloads");
        Platform::RoutineRunner::On(node).Start(Routines::OwnRequest(app.get(), server.Url("/hang"), &calls));
        hanging = app->Web().Get(server.Url("/hang"));
        served = app->Web().Get(server.Url("/json"));
        auto sub1 = hanging->OnComplete += [&](WebRequest&) { ++calls; };
        auto sub2 = served->OnComplete += [&](WebRequest&) { ++calls; };
        app->Step(1 / 60.0f);
        ASSERT_TRUE(
            WaitWithoutFrames([&] { return server.Hits("/hang") == 2 && server.Hits("/json") == 1; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the answer waits to be delivered
    }
    EXPECT_EQ(calls, 0);
    for (auto* r : {hanging.get(), served.get()}) {
        EXPECT_TRUE(r->IsDone());
        EXPECT_EQ(r->Result(), WebResult::ConnectionError);
    }
    EXPECT_TRUE(WaitWithoutFrames([&] { return server.ClientsGone("/hang") == 2; }));
}

TEST_F(WebTest, ABodyReaderRunsOffTheMainThreadAndOnlyOverSuccessfulBodies) {
    struct Read {
        std::thread::id thread;
        std::string body;
    };
    auto reader = [](const std::string& body) -> std::shared_ptr<void> {
        return std::make_shared<Read>(Read{std::this_thread::get_id(), body});
    };
    auto ok = app->Web().Get(server.Url("/json"));
    ok->SetBodyReader(reader);
    auto missing = app->Web().Get(server.Url("/missing"));
    missing->SetBodyReader(reader);
    ASSERT_TRUE(Finish(*ok));
    ASSERT_TRUE(Finish(*missing));

    ASSERT_TRUE(ok->WasBodyRead());
    const auto* read = static_cast<const Read*>(ok->BodyRead().get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->body, kJson);
    EXPECT_NE(read->thread, std::this_thread::get_id());
    EXPECT_EQ(ok->Text(), kJson) << "the body stays for whoever wants it";

    EXPECT_FALSE(missing->WasBodyRead()) << "an error page is not read";
    EXPECT_EQ(missing->BodyRead(), nullptr);
}

TEST_F(WebTest, ARequestDroppedWhileItsBodyIsReadIsNeverAnnounced) {
    // Shared with the worker, which may still be inside the reader when this test has ended.
    struct Flags {
        std::atomic<bool> reading{false}, release{false}, finished{false};
    };
    auto flags = std::make_shared<Flags>();
    auto r = app->Web().Get(server.Url("/json"));
    r->SetBodyReader([flags](const std::string&) -> std::shared_ptr<void> {
        flags->reading = true;
        while (!flags->release) std::this_thread::yield();
        flags->finished = true;
        return nullptr;
    });
    bool announced = false;
    r->OnComplete += [&](WebRequest&) { announced = true; };
    ASSERT_TRUE(StepUntil(*app, [&] { return flags->reading.load(); }));
    r.reset();
    flags->release = true;
    ASSERT_TRUE(WaitWithoutFrames([&] { return flags->finished.load(); }));
    app->Step(0.1f);
    app->Step(0.1f);
    EXPECT_FALSE(announced);
}
