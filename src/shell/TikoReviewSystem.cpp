#include "shell/TikoReviewSystem.h"

#include "platform/base/RoutineRunner.h"
#include "platform/net/MarketReview.h"
#include "platform/scene/Node.h"
#include "shell/TikoReview_Android.h"

namespace Tiko {

void TikoReviewSystem::InitSystem() {
    _platformChecker.emplace();
}

void TikoReviewSystem::StartSystem(Velto::VEngine&) {
    // Only a Google Play build asks for the dialog, and only through the market's own service: iOS,
    // Amazon, desktop and browser builds have none and answer every request with a failure.
    _reviewController.reset();
    if (_platformChecker && _platformChecker->IsGoogle())
        if (auto service = Platform::MarketReview::Service())
            _reviewController = std::make_unique<TikoReview_Android>(std::move(service));
}

void TikoReviewSystem::Show(std::function<void(ReviewStatus)> stat) {
    if (_reviewController) {
        Platform::RoutineRunner::On(GetNode()).Start(_reviewController->RequestReview(std::move(stat)));
        return;
    }
    if (stat) stat(ReviewStatus{.Success = false});
}

}  // namespace Tiko
