#pragma once

#include <functional>

#include "shell/IReviewController.h"

namespace Tiko {

/// The iOS form of the review request: it waits one frame and ends without reporting. The review
/// system gives iOS builds no controller, so a caller waiting for an answer is never left hanging.
class TikoReview_iOS : public IReviewController {
  public:
    Platform::Routine RequestReview(std::function<void(ReviewStatus)> stat) override;
};

}  // namespace Tiko
