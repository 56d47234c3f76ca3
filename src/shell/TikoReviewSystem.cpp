#include "shell/TikoReviewSystem.h"

#include "platform/Node.h"
#include "platform/RoutineRunner.h"

namespace Tiko {

void TikoReviewSystem::InitSystem() {
    _platformChecker.emplace();
}

void TikoReviewSystem::StartSystem(Velto::VEngine&) {
    // Only a Google Play build would have a review controller, and this platform layer has no client
    // of that market's review service: every build runs without one.
    _reviewController.reset();
}

void TikoReviewSystem::Show(std::function<void(ReviewStatus)> stat) {
    if (_reviewController) {
        Platform::RoutineRunner::On(GetNode()).Start(_reviewController->RequestReview(std::move(stat)));
        return;
    }
    if (stat) stat(ReviewStatus{.Success = false});
}

}  // namespace Tiko
