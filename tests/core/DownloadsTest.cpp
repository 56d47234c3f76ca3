/*
 * Runs the JSON and picture downloaders against a local HTTP server with canned answers. A
 * download is a routine: the runner starts it, app steps carry it forward, and its result arrives
 * through a callback, so the Fetch helpers step the app until one has come. Pictures have a second
 * path, in which a file already kept in the data folder is handed to another callback without a
 * request. The tests check the result, the Downloading flag, the files on disk and the server's
 * own counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/ImageDownloader.h"
#include "core/JsonDownloader.h"
#include "core/JsonRecord.h"
#include "core/WebRequestExt.h"
#include "platform/App.h"
#include "platform/base/RoutineRunner.h"
#include "platform/net/CurlWeb.h"
#include "platform/scene/Node.h"
#include "support/Frames.h"
#include "support/LoopbackHttpServer.h"
#include "support/PictureBytes.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using Platform::App;
using Platform::RoutineRunner;
using TestSupport::CannedResponse;
using TestSupport::StepUntil;
using Velto::DownloadResponse;
using Velto::ImageDownloader;
using Velto::JsonDownloader;
using Velto::Serialization::Field;

namespace {

struct PromoImage {
    std::string id;
    std::string url;
    // Pairs each JSON member name with a pointer to the field it fills. A field left out of this
    // tuple would not be read.
    static constexpr auto Fields() {
        return std::tuple{Field{"id", &PromoImage::id}, Field{"url", &PromoImage::url}};
    }
};

// The defaults differ from what plain zero initialisation would give, so a test can tell a default
// that was kept from a field that was reset.
struct Promo {
    std::string id = "unset";
    std::string title = "untitled";
    int prio = 7;
    bool isDisabled = true;
    std::vector<PromoImage> images;
    static constexpr auto Fields() {
        return std::tuple{Field{"id", &Promo::id}, Field{"title", &Promo::title}, Field{"prio", &Promo::prio},
                          Field{"isDisabled", &Promo::isDisabled}, Field{"images", &Promo::images}};
    }
};

// Binary mode keeps line-end translation out, so the bytes can be compared exactly with what the
// server sent.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

/// Most of the size limit in members the record does not have, with its own at the far end.
std::string ManyMembers() {
    // A member with a d-digit number takes 5 + 2d bytes, which adds up to about 878,000 bytes for
    // 60,000 of them. That stays below the limit of 1 << 20, or 1,048,576, set in the fixture;
    // raising the count much further would test the limit instead.
    std::string body = "{";
    for (int i = 0; i < 60000; ++i) body += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return body + R"("id":"last","prio":2})";
}

const std::string kPng = TestSupport::PngBytes(4, 2);
const std::string kJpeg = TestSupport::JpegBytes(6, 9);

class DownloadsTest : public ::testing::Test {
  protected:
    DownloadsTest() {
        app.SetWeb(std::make_unique<Platform::CurlWeb>(Platform::WebLimits{2.0f, 2.0f, 1 << 20, 3}));
    }

    // The callback moves the response into a local, which is sound because the function stays here
    // stepping the app until it is filled. If no answer comes in time, the expectation fails and
    // the caller gets an empty optional, so callers check it before use.
    std::optional<DownloadResponse<Promo>> FetchPromo(const std::string& path) {
        std::optional<DownloadResponse<Promo>> out;
        runner.Start(
            json.Download(server.Url(path), [&](DownloadResponse<Promo> r) { out.emplace(std::move(r)); }));
        EXPECT_TRUE(StepUntil(app, [&] { return out.has_value(); })) << path;
        return out;
    }

    using PictureResponse = DownloadResponse<ImageDownloader::Picture>;
    // A fetch is expected to fill one of the two: result after a request or a refusal, ifExists
    // when the kept file was used. The vector would also show a callback made twice.
    struct PictureCalls {
        std::optional<PictureResponse> result;
        std::vector<ImageDownloader::Picture> ifExists;
    };
    PictureCalls FetchPicture(const std::string& path, const std::string& filename) {
        PictureCalls calls;
        runner.Start(images.Download(
            server.Url(path), filename, [&](PictureResponse r) { calls.result.emplace(std::move(r)); },
            [&](ImageDownloader::Picture p) { calls.ifExists.push_back(std::move(p)); }));
        // Kept pictures are served at once; the others take frames.
        StepUntil(app, [&] { return calls.result || !calls.ifExists.empty(); });
        // A few more frames let the routine run to its end and give an unwanted further callback
        // the chance to show up before the calls are judged.
        for (int i = 0; i < 3; ++i) app.Step(1 / 60.0f);
        return calls;
    }

    // The order of these members matters: app takes its data folder from data, and runner lives on
    // a node of app. Destruction goes the other way, so the downloaders go first and the folder
    // last.
    TestSupport::ScratchFolder data;
    // Paths that are not in this table are answered with 404, which the tests for missing files
    // rely on.
    TestSupport::LoopbackHttpServer server{{
        {"/promo.json", {200, R"({"id":"zeli","images":[{"id":"icon","url":"u"}],"extra":{"x":[1,2]}})"}},
        {"/wrong-types.json", {200, R"({"id":5,"prio":"high","isDisabled":"no","images":{"id":"icon"}})"}},
        {"/not-json", {200, "<html>maintenance</html>", "text/html"}},
        {"/truncated", {200, R"({"id":"zeli","images":[)"}},
        {"/deep", {200, std::string(100000, '[') + std::string(100000, ']')}},
        {"/deep-object", {200, R"({"images":)" + std::string(5000, '[') + std::string(5000, ']') + "}"}},
        {"/array-root", {200, R"([{"id":"zeli"}])"}},
        {"/string-root", {200, R"("zeli")"}},
        {"/null", {200, "null"}},
        {"/empty", {200, ""}},
        {"/bad-utf8", {200, "{\"id\":\"\xff\xfe\xc3\"}"}},
        {"/huge-number", {200, R"({"prio":1e400,"title":"t"})"}},
        {"/created", {201, R"({"id":"zeli"})"}},
        {"/many-members.json", {200, ManyMembers()}},
        {"/pic.png", {200, kPng, "image/png"}},
        {"/pic.jpg", {200, kJpeg, "image/jpeg"}},
        {"/not-a-picture", {200, "hello", "text/plain"}},
    }};
    App app{Platform::AppSettings{.dataDir = data.Path()}};
    RoutineRunner& runner = RoutineRunner::On(app.GetWorld().CreateRoot("Downloads"));
    JsonDownloader<Promo> json;
    ImageDownloader images;
};

}  // namespace

TEST_F(DownloadsTest, A200AnswerIsReadIntoTheRecordAndMissingMembersKeepTheirDefaults) {
    std::vector<std::string> order;
    auto sub = json.Downloading.Subscribe([&](bool on) { order.push_back(on ? "downloading" : "idle"); });
    std::optional<DownloadResponse<Promo>> out;
    // The callback and the Downloading subscription write to the same list, so the list shows
    // their order relative to each other.
    runner.Start(json.Download(server.Url("/promo.json"), [&](DownloadResponse<Promo> r) {
        order.push_back("result");
        out.emplace(std::move(r));
    }));
    // No frame has been stepped yet: Start runs the routine up to its first wait, and the flag is
    // already set by then.
    EXPECT_TRUE(json.Downloading.Value());
    ASSERT_TRUE(StepUntil(app, [&] { return out.has_value(); }));
    // The flag falls after the callback has returned, so code reacting to idle can count on the
    // result having been delivered.
    EXPECT_EQ(order, (std::vector<std::string>{"downloading", "result", "idle"}));
    EXPECT_FALSE(out->IsError());
    EXPECT_EQ(out->ResponseCode(), 200);
    EXPECT_EQ(out->Error(), "");
    ASSERT_TRUE(out->Data());
    EXPECT_EQ(out->Data()->id, "zeli");
    EXPECT_EQ(out->Data()->title, "untitled");
    EXPECT_EQ(out->Data()->prio, 7);
    EXPECT_TRUE(out->Data()->isDisabled);
    ASSERT_EQ(out->Data()->images.size(), 1u);
    EXPECT_EQ(out->Data()->images[0].url, "u");
}

TEST_F(DownloadsTest, ABodyOfManyMembersIsReadWhole) {
    auto out = FetchPromo("/many-members.json");
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->IsError()) << out->Error();
    ASSERT_TRUE(out->Data());
    // Both members sit behind the 60,000 unknown ones, so their values show that the body was read
    // to its end.
    EXPECT_EQ(out->Data()->id, "last");
    EXPECT_EQ(out->Data()->prio, 2);
}

TEST_F(DownloadsTest, A404AnswerIsAnErrorWithoutData) {
    auto out = FetchPromo("/missing.json");
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->IsError());
    EXPECT_EQ(out->ResponseCode(), 404);
    EXPECT_FALSE(out->Data());
    EXPECT_FALSE(out->Error().empty());
    EXPECT_FALSE(json.Downloading.Value());
}

TEST_F(DownloadsTest, HostileBodiesNeverCrashAndOnlyAnObjectCountsAsUsable) {
    struct Case {
        const char* path;
        bool usable;
    };
    // The bodies all arrive with status 200, so the error comes from the content alone. /bad-utf8
    // and /huge-number are objects too but are refused whole: one holds bytes that are not UTF-8,
    // and 1e400 exceeds the largest double, about 1.8e308. Members of the wrong type, by contrast,
    // do not spoil an object.
    for (const Case& c :
         {Case{"/not-json", false}, Case{"/truncated", false}, Case{"/deep", false},
          Case{"/deep-object", false}, Case{"/array-root", false}, Case{"/string-root", false},
          Case{"/null", false}, Case{"/empty", false}, Case{"/bad-utf8", false}, Case{"/huge-number", false},
          Case{"/wrong-types.json", true}}) {
        auto out = FetchPromo(c.path);
        ASSERT_TRUE(out) << c.path;
        EXPECT_EQ(out->ResponseCode(), 200) << c.path;
        EXPECT_EQ(out->IsError(), !c.usable) << c.path;
        EXPECT_EQ(out->Data().has_value(), c.usable) << c.path;
        EXPECT_FALSE(json.Downloading.Value()) << c.path;
    }
    auto typed = FetchPromo("/wrong-types.json");
    ASSERT_TRUE(typed && typed->Data());
    EXPECT_EQ(typed->Data()->id, "unset") << "members of the wrong type keep their defaults";
    EXPECT_EQ(typed->Data()->prio, 7);
    EXPECT_TRUE(typed->Data()->images.empty());
}

TEST_F(DownloadsTest, RequestErrorsFollowTheStatusOnlyWhenAsked) {
    struct Case {
        std::string url;
        bool withStatus;
        bool withoutStatus;
    };
    // Asked to look at the status, HasErrors accepts 200 but not 201; without it, 201 passes and
    // 404 is still an error. The ftp address fails either way, and its request must still become
    // done, or the wait below would run out.
    for (const Case& c : {Case{server.Url("/pic.png"), false, false},
                          Case{server.Url("/created"), true, false}, Case{server.Url("/missing"), true, true},
                          Case{"ftp://" + server.Base() + "/pic.png", true, true}}) {
        auto request = app.Web().Get(c.url);
        ASSERT_TRUE(StepUntil(app, [&] { return request->IsDone(); }));
        EXPECT_EQ(Velto::WebRequestExt::HasErrors(*request, true), c.withStatus) << c.url;
        EXPECT_EQ(Velto::WebRequestExt::HasErrors(*request, false), c.withoutStatus) << c.url;
    }
}

TEST_F(DownloadsTest, APictureAlreadyKeptIsServedFromItsFileWithoutARequest) {
    // The kept picture is 3 by 5 while the server's is 4 by 2, so the size tells where the result
    // came from.
    WriteFile(data.Path() / "pic.png", TestSupport::PngBytes(3, 5));
    auto calls = FetchPicture("/pic.png", "promo/dir/pic.png");
    EXPECT_FALSE(calls.result);
    ASSERT_EQ(calls.ifExists.size(), 1u);
    ASSERT_NE(calls.ifExists[0], nullptr);
    EXPECT_EQ(calls.ifExists[0]->width, 3);
    EXPECT_EQ(calls.ifExists[0]->height, 5);
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_FALSE(images.Downloading);
}

TEST_F(DownloadsTest, AFetchedPictureIsKeptUnderItsLastNameAndServedFromThereAfterwards) {
    struct Case {
        const char* path;
        const char* filename;
        const std::string& bytes;
        int width;
    };
    for (const Case& c :
         {Case{"/pic.png", "remote/dir/pic.png", kPng, 4}, Case{"/pic.jpg", "photo.jpg", kJpeg, 6},
          Case{"/pic.png", "../../escape.png", kPng, 4}}) {
        // Only the last part of the name counts: ../../escape.png has to end up as escape.png
        // inside the data folder. The names differ from case to case, so none finds a file kept by
        // an earlier one.
        const fs::path kept = data.Path() / fs::path(c.filename).filename();
        auto first = FetchPicture(c.path, c.filename);
        ASSERT_TRUE(first.result) << c.filename;
        EXPECT_FALSE(first.result->IsError()) << c.filename;
        ASSERT_NE(first.result->Data(), nullptr) << c.filename;
        EXPECT_EQ(first.result->Data()->width, c.width) << c.filename;
        EXPECT_TRUE(first.ifExists.empty());
        EXPECT_EQ(ReadFile(kept), c.bytes) << c.filename;
        EXPECT_FALSE(images.Downloading);

        // The count is taken between the two fetches; if the second one asked the server again, it
        // would rise.
        const int hits = server.Hits();
        auto second = FetchPicture(c.path, c.filename);
        EXPECT_FALSE(second.result) << c.filename;
        ASSERT_EQ(second.ifExists.size(), 1u) << c.filename;
        EXPECT_EQ(second.ifExists[0]->width, c.width);
        EXPECT_EQ(server.Hits(), hits) << "served from the file";
    }
}

TEST_F(DownloadsTest, AKeptFileThatIsNoLongerAPictureIsFetchedAgain) {
    // The file exists but cannot be decoded, so its presence alone must not be enough. The fetch
    // then replaces it with the server's bytes.
    WriteFile(data.Path() / "pic.png", "torn");
    auto calls = FetchPicture("/pic.png", "pic.png");
    EXPECT_TRUE(calls.ifExists.empty());
    ASSERT_TRUE(calls.result);
    EXPECT_FALSE(calls.result->IsError());
    EXPECT_EQ(ReadFile(data.Path() / "pic.png"), kPng);
}

TEST_F(DownloadsTest, AFailedPictureDownloadReportsTheErrorAndKeepsNothing) {
    struct Case {
        const char* path;
        long code;
    };
    // The second case arrives with status 200 but is no picture, so it must fail on its content.
    // Both use the same file name: anything kept by the first would disturb the second.
    for (const Case& c : {Case{"/missing.png", 404}, Case{"/not-a-picture", 200}}) {
        auto calls = FetchPicture(c.path, "pic.png");
        ASSERT_TRUE(calls.result) << c.path;
        EXPECT_TRUE(calls.result->IsError()) << c.path;
        EXPECT_EQ(calls.result->ResponseCode(), c.code) << c.path;
        EXPECT_EQ(calls.result->Data(), nullptr) << c.path;
        EXPECT_FALSE(calls.result->Error().empty()) << c.path;
        EXPECT_FALSE(images.Downloading);
        EXPECT_TRUE(fs::is_empty(data.Path())) << c.path;
    }
}

TEST_F(DownloadsTest, AFileNameWithoutAUsableLastPartIsRefusedWithoutARequest) {
    // What counts is the part after the last slash: dir/ leaves nothing and a/.. leaves two dots.
    // The last two hold a control character and a colon, which on Windows would name a drive.
    for (std::string filename : {"", "dir/", "..", "a/..", ".", "x/bad\x01name.png", "c:pic.png"}) {
        auto calls = FetchPicture("/pic.png", filename);
        ASSERT_TRUE(calls.result) << filename;
        EXPECT_TRUE(calls.result->IsError()) << filename;
        EXPECT_EQ(calls.result->Data(), nullptr) << filename;
        EXPECT_TRUE(calls.ifExists.empty());
    }
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_TRUE(fs::is_empty(data.Path()));
}

TEST_F(DownloadsTest, ADownloaderDroppedWhileItsRoutineWaitsIsNeverCalledBack) {
    int calls = 0;
    {
        // The inner block destroys the downloader while the runner and its routine live on. The
        // single step gets the request under way first, so the routine is left waiting for an
        // answer.
        JsonDownloader<Promo> shortLived;
        runner.Start(
            shortLived.Download(server.Url("/promo.json"), [&](DownloadResponse<Promo>) { ++calls; }));
        app.Step(1 / 60.0f);
    }
    // The routine has to notice that its downloader is gone and end by itself; waiting for that
    // proves the callback was not merely late.
    EXPECT_TRUE(StepUntil(app, [&] { return runner.RunningCount() == 0; })) << "the routine ended";
    EXPECT_EQ(calls, 0);
}
