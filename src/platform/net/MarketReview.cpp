/*
 * Keeps one shared pointer in a function-local static: Service copies it out, Set replaces it, and
 * it is null until a service is set.
 */
#include "platform/net/MarketReview.h"

#include <utility>

namespace Platform {
namespace {

std::shared_ptr<IMarketReviewService>& Installed() {
    static std::shared_ptr<IMarketReviewService> service;
    return service;
}

}  // namespace

std::shared_ptr<IMarketReviewService> MarketReview::Service() {
    return Installed();
}

void MarketReview::Set(std::shared_ptr<IMarketReviewService> service) {
    Installed() = std::move(service);
}

}  // namespace Platform
