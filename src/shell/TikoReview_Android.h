#pragma once

#include <functional>
#include <memory>

#include "shell/IReviewController.h"

namespace Platform {
class IMarketReviewService;
}

namespace Tiko {

/// The Google Play review dialog: asks the market's service for a review flow, launches it, and
/// reports the outcome exactly once. Nothing is retried and nothing is shown to the player on failure.
class TikoReview_Android : public IReviewController {
  public:
    explicit TikoReview_Android(std::shared_ptr<Platform::IMarketReviewService> reviewManager);

    Platform::Routine RequestReview(std::function<void(ReviewStatus)> stat) override;

  private:
    std::shared_ptr<Platform::IMarketReviewService> _reviewManager;
};

}  // namespace Tiko
