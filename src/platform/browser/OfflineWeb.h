#pragma once

#include <memory>
#include <string_view>

#include "platform/net/Web.h"

namespace Platform {

/// The browser build's web service: it never reaches the network (the shipped data names no server),
/// so every request ends as a connection error at the next delivery, as an unreachable host would.
class OfflineWeb : public IWeb {
  public:
    OfflineWeb();
    OfflineWeb(const OfflineWeb&) = delete;
    OfflineWeb& operator=(const OfflineWeb&) = delete;
    ~OfflineWeb() override;

    std::unique_ptr<WebRequest> Get(std::string_view url, WebContent content = WebContent::Text) override;
    void DeliverCompletions() override;

  private:
    struct Core;
    std::shared_ptr<Core> _core;
};

}  // namespace Platform
