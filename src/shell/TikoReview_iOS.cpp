/*
 * Answers a request with a routine that yields for one frame, leaving the callback unused.
 */
#include "shell/TikoReview_iOS.h"

namespace Tiko {

namespace {

Platform::Routine WaitOneFrame() {
    co_await Platform::NextFrame{};
}

}  // namespace

Platform::Routine TikoReview_iOS::RequestReview(std::function<void(ReviewStatus)>) {
    return WaitOneFrame();
}

}  // namespace Tiko
