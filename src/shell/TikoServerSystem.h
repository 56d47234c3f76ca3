#pragma once

#include <optional>
#include <string>

#include "core/ISystem.h"
#include "core/JsonDownloader.h"
#include "core/ObservableTimer.h"
#include "core/VObservable.h"
#include "platform/scene/Component.h"
#include "shell/TikoServerModel.h"

namespace Tiko {

/// Fetches the promotion model from the maker's server when the engine starts, retrying after
/// `delayRetry` seconds until one download succeeds. A body that is not a model (bad JSON, too
/// large for the web service) counts as a failed download. Without a server address it never goes
/// online at all.
class TikoServerSystem : public Platform::Component, public Velto::ISystem {
  public:
    /// Published once, when a download succeeds.
    static constexpr float kMinDelayRetry = 1;

    Velto::VObservable<TikoServerModel> Model{TikoServerModel{}};

    std::string baseUrl;
    std::string modelName;
    /// Seconds before a failed download is tried again (at least kMinDelayRetry).
    float delayRetry = 60;

    void InitSystem() override { DownloadModel(); }
    void StartSystem(Velto::VEngine&) override {}
    void UpdateSystem(float dt) override;

    void DownloadModel();
    void RetryDownload();

    /// baseUrl and modelName joined as a path.
    std::string ModelUrl() const;
    bool IsRetrying() const { return _timerRetry.has_value(); }
    /// Downloads started so far.
    int Attempts() const { return _attempts; }

  private:
    Velto::JsonDownloader<TikoServerModel> _modelDownloader;
    std::optional<Velto::Chrono::ObservableTimer> _timerRetry;
    bool _retryDue = false;
    int _attempts = 0;
};

}  // namespace Tiko
