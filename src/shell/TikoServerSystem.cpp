#include "shell/TikoServerSystem.h"

#include <algorithm>

#include "platform/base/RoutineRunner.h"
#include "platform/io/PathJoin.h"
#include "platform/scene/Node.h"

namespace Tiko {

std::string TikoServerSystem::ModelUrl() const {
    return Platform::JoinPath({baseUrl, modelName});
}

void TikoServerSystem::DownloadModel() {
    // No configured server: the game stays offline.
    if (baseUrl.empty()) return;
    ++_attempts;
    Platform::RoutineRunner::On(GetNode()).Start(
        _modelDownloader.Download(ModelUrl(), [this](Velto::DownloadResponse<TikoServerModel> response) {
            if (response.IsError() || !response.Data()) {
                RetryDownload();
                return;
            }
            Model.Next(*response.Data());
        }));
}

void TikoServerSystem::RetryDownload() {
    // A zero or negative delay would ask the server again every frame.
    _timerRetry.emplace(std::max(delayRetry, kMinDelayRetry));
    _timerRetry->OnDone += [this] { _retryDue = true; };
}

void TikoServerSystem::UpdateSystem(float dt) {
    if (_timerRetry) _timerRetry->UpdateTimer(dt);
    // The timer is dropped here rather than from its own end, which it is still raising then.
    if (_retryDue) {
        _retryDue = false;
        _timerRetry.reset();
        DownloadModel();
    }
}

}  // namespace Tiko
