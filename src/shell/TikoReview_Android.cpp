#include "shell/TikoReview_Android.h"

#include <utility>

#include "platform/net/MarketReview.h"

namespace Tiko {

namespace {

bool Finished(const Platform::MarketReviewOperation* op) {
    return !op || op->IsDone();
}

bool Succeeded(const Platform::MarketReviewOperation* op) {
    return op && op->IsSuccessful();
}

// The service is held by the routine itself: it stays alive for a request in flight even when the
// build's service is swapped meanwhile.
Platform::Routine Run(std::shared_ptr<Platform::IMarketReviewService> manager,
                      std::function<void(ReviewStatus)> stat) {
    ReviewStatus status{.Success = true};
    auto request = manager ? manager->RequestReviewFlow() : nullptr;
    // The waits see the operations through plain pointers: the routine's locals keep them alive.
    co_await Platform::WaitUntil{[op = request.get()] { return Finished(op); }};
    if (!Succeeded(request.get())) {
        status.Success = false;
        if (stat) stat(status);
        co_return;
    }
    auto launch = manager->LaunchReviewFlow(request->Info());
    co_await Platform::WaitUntil{[op = launch.get()] { return Finished(op); }};
    if (!Succeeded(launch.get())) status.Success = false;
    if (stat) stat(status);
}

}  // namespace

TikoReview_Android::TikoReview_Android(std::shared_ptr<Platform::IMarketReviewService> reviewManager)
    : _reviewManager(std::move(reviewManager)) {}

Platform::Routine TikoReview_Android::RequestReview(std::function<void(ReviewStatus)> stat) {
    return Run(_reviewManager, std::move(stat));
}

}  // namespace Tiko
