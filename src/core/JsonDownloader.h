#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/DownloadResponse.h"
#include "core/JsonDataSerializer.h"
#include "core/JsonRecord.h"
#include "core/VObservable.h"
#include "core/WebRequestExt.h"
#include "platform/App.h"
#include "platform/base/Routine.h"
#include "platform/net/Web.h"

namespace Velto {

/// Fetches a JSON document and reads it into a T. There is no retry: the caller decides.
///
/// A 200 answer whose body is not a JSON object (bad text, nesting beyond the reader's limit, another
/// root) is reported as an error with status 200 and no data, since callers take any response
/// without IsError as usable. Members missing from the body keep their defaults; members of the
/// wrong type keep them too, as in save files. The body is read on the web service's own thread, so
/// even the largest body it accepts never stalls a frame.
template <Serialization::Record T>
class JsonDownloader {
  public:
    using Result = std::function<void(DownloadResponse<T>)>;

    JsonDownloader() = default;
    JsonDownloader(const JsonDownloader&) = delete;
    JsonDownloader& operator=(const JsonDownloader&) = delete;

    VObservable<bool> Downloading{false};

    /// A routine for a RoutineRunner; `result` is called once, on the main thread. The downloader
    /// may go before the routine ends: what is left is then dropped without a call.
    Platform::Routine Download(std::string url, Result result) {
        const std::weak_ptr<int> alive = _alive;
        Downloading.Next(true);
        Platform::App* app = Platform::App::Current();
        if (!app) {
            Finish(alive, result, DownloadResponse<T>::Failure("No web service"));
            co_return;
        }
        const std::unique_ptr<Platform::WebRequest> request = app->Web().Get(url);
        request->SetBodyReader([](const std::string& body) -> std::shared_ptr<void> {
            return std::make_shared<std::optional<T>>(ReadBody(body));
        });
        co_await Platform::WaitUntil{[r = request.get()] { return r->IsDone(); }};
        if (alive.expired()) co_return;
        if (WebRequestExt::HasErrors(*request, true)) {
            Finish(alive, result, DownloadResponse<T>(std::nullopt, request.get()));
            co_return;
        }
        Finish(alive, result, Read(*request));
    }

  private:
    /// Runs on the web service's thread: touches nothing but the body.
    static std::optional<T> ReadBody(const std::string& body) {
        const auto document = Serialization::JsonDataSerializer::Parse(body);
        T record{};
        Serialization::ReadReport report;
        if (!document || !Serialization::FromJson(*document, record, report)) return std::nullopt;
        return record;
    }

    static DownloadResponse<T> Read(const Platform::WebRequest& request) {
        std::optional<T> record;
        if (request.WasBodyRead()) {
            if (auto* read = static_cast<std::optional<T>*>(request.BodyRead().get()))
                record = std::move(*read);
        } else {
            record = ReadBody(request.Text());  // a web service that reads no bodies for us
        }
        if (!record)
            return DownloadResponse<T>::Failure("Response is not a valid document", request.ResponseCode());
        return DownloadResponse<T>(std::move(*record), &request);
    }

    void Finish(const std::weak_ptr<int>& alive, const Result& result, DownloadResponse<T> response) {
        if (result) result(std::move(response));
        // The callback may have dropped this downloader.
        if (!alive.expired()) Downloading.Next(false);
    }

    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Velto
