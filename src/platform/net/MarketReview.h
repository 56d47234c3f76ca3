#pragma once

#include <memory>

namespace Platform {

/// What the market hands back for a review flow; only the market reads it.
struct MarketReviewInfo {
    std::shared_ptr<const void> handle;
};

/// One asynchronous call to the market's review service. It finishes on the main thread, between
/// frames; until then IsDone is false.
class MarketReviewOperation {
  public:
    virtual ~MarketReviewOperation() = default;
    virtual bool IsDone() const = 0;
    /// Meaningful once done: the call ran without error.
    virtual bool IsSuccessful() const = 0;
    /// The flow obtained by a successful request.
    virtual MarketReviewInfo Info() const { return {}; }
};

/// An app market's own review-dialog service: ask it for a review flow, then launch that flow. The
/// market alone decides whether a dialog shows.
class IMarketReviewService {
  public:
    virtual ~IMarketReviewService() = default;
    virtual std::shared_ptr<MarketReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<MarketReviewOperation> LaunchReviewFlow(const MarketReviewInfo& info) = 0;
};

/// The running build's review service. A market build installs its client at start; desktop and
/// browser builds have none.
class MarketReview {
  public:
    /// Null when the build has no review service.
    static std::shared_ptr<IMarketReviewService> Service();
    static void Set(std::shared_ptr<IMarketReviewService> service);
};

}  // namespace Platform
