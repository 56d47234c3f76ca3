#pragma once

#include <cstddef>
#include <memory>

#include "platform/net/Web.h"

namespace Platform {

/// What one request may take. Everything that comes back is outside input, so even a hostile or
/// broken server can hold a request for a bounded time and make us keep a bounded body.
struct WebLimits {
    float connectTimeout = 10;  // seconds
    float totalTimeout = 30;    // seconds, from the start to the last byte
    std::size_t maxBodyBytes = std::size_t{4} << 20;
    int maxRedirects = 5;
};

/// The web service on libcurl: one worker thread, started by the first request, runs every transfer.
/// Redirects stay on http and https, TLS certificates and host names are always verified, and no
/// proxy is ever used for the loopback address. A request's body reader also runs on the worker, once
/// the body has been handed back (so the request completes one delivery later).
///
/// Destroying the service stops every transfer and joins the worker; requests still in progress end
/// as connection errors without being announced.
class CurlWeb : public IWeb {
  public:
    explicit CurlWeb(WebLimits limits = {});
    CurlWeb(const CurlWeb&) = delete;
    CurlWeb& operator=(const CurlWeb&) = delete;
    ~CurlWeb() override;

    std::unique_ptr<WebRequest> Get(std::string_view url, WebContent content = WebContent::Text) override;
    void DeliverCompletions() override;

    const WebLimits& Limits() const;

  private:
    struct Core;
    std::shared_ptr<Core> _core;
};

}  // namespace Platform
