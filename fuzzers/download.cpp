// Downloaded JSON, through the downloader, the web service and its worker, from a server in this process.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "FuzzSupport.h"
#include "ServedApp.h"
#include "core/JsonDownloader.h"
#include "platform/base/RoutineRunner.h"

namespace {

using Velto::Serialization::Field;

// The shape of a cross-promotion document.
struct PromoImage {
    std::string id;
    std::string url;
    static constexpr auto Fields() {
        return std::tuple{Field{"id", &PromoImage::id}, Field{"url", &PromoImage::url}};
    }
};

struct Promo {
    std::string id;
    std::string title;
    int prio = 0;
    bool isDisabled = false;
    float delay = 0;
    std::vector<PromoImage> images;
    static constexpr auto Fields() {
        return std::tuple{Field{"id", &Promo::id},       Field{"title", &Promo::title},
                          Field{"prio", &Promo::prio},   Field{"isDisabled", &Promo::isDisabled},
                          Field{"delay", &Promo::delay}, Field{"images", &Promo::images}};
    }
};

struct Rig : Fuzz::ServedApp {
    // Base classes are built before members, so the app already exists when this initializer asks
    // it for a root node.
    Platform::RoutineRunner& runner = Platform::RoutineRunner::On(app.GetWorld().CreateRoot("Downloads"));
    Velto::JsonDownloader<Promo> downloader;
};

}  // namespace

// The same bytes go two ways, over HTTP through the downloader and straight into the parser, and
// both must agree on whether they are usable.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One server and app last for all inputs; each call changes the body served.
    static Rig rig;
    const std::string body = rig.Serve(data, size);

    std::optional<Velto::DownloadResponse<Promo>> out;
    rig.runner.Start(rig.downloader.Download(
        rig.server.Url(), [&](Velto::DownloadResponse<Promo> r) { out.emplace(std::move(r)); }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The deadline is 20 seconds of real time, while each pass advances the app by 1/60 second, so
    // app time can run ahead of the clock.
    while (!out && std::chrono::steady_clock::now() < deadline) {
        rig.app.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // This comes before the checks below because they dereference out.
    Fuzz::Check(out.has_value(), "a download ends");
    Fuzz::Check(!rig.downloader.Downloading.Value(), "the downloader is idle again");
    Fuzz::Check(out->ResponseCode() == 200, "the status is the server's");

    // Parsing alone is not enough: [1] is valid JSON but an array, so usable is false, while {} is
    // usable although it sets no field.
    const auto document = Velto::Serialization::JsonDataSerializer::Parse(body);
    const bool usable = document && document->is_object();
    Fuzz::Check(out->IsError() != usable, "only a JSON object counts as usable");
    Fuzz::Check(out->Data().has_value() == usable, "a usable body gives data, any other none");
    return 0;
}
