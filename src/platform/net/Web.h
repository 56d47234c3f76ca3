#pragma once

#include <memory>
#include <string_view>

#include "platform/net/WebRequest.h"

namespace Platform {

/// The platform's web service: GET requests carried out off the main thread.
///
/// A request never completes inside Get: even an address refused on the spot is reported through
/// DeliverCompletions, which the app calls once per frame on the main thread, between frames. So a
/// caller always finds its request in progress right after asking and can never be called back
/// from another thread.
class IWeb {
  public:
    virtual ~IWeb() = default;

    /// Starts a GET of `url`. Only http and https addresses are fetched; anything else ends as a
    /// connection error without touching the network.
    virtual std::unique_ptr<WebRequest> Get(std::string_view url, WebContent content = WebContent::Text) = 0;

    /// Main thread: fills in and announces the requests whose transfers have ended.
    virtual void DeliverCompletions() = 0;
};

}  // namespace Platform
