#pragma once

#include <functional>

#include "platform/base/Routine.h"

namespace Tiko {

/// How a request for the market's review dialog ended. The market decides whether a dialog shows;
/// success only means the flow ran without error.
struct ReviewStatus {
    bool Success = false;
};

/// A market's review-dialog service.
class IReviewController {
  public:
    virtual ~IReviewController() = default;
    /// A routine that asks for the dialog over frames and reports the outcome to `stat` (when given).
    virtual Platform::Routine RequestReview(std::function<void(ReviewStatus)> stat) = 0;
};

}  // namespace Tiko
