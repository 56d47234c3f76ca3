// The app falls back to CurlWeb when nobody gave it a web service. The browser build has no libcurl,
// so there the name stands for the offline service.
#include "platform/net/CurlWeb.h"

#include "platform/browser/OfflineWeb.h"

namespace Platform {

struct CurlWeb::Core {
    WebLimits limits;
    OfflineWeb web;
};

CurlWeb::CurlWeb(WebLimits limits) : _core(std::make_shared<Core>()) {
    _core->limits = limits;
}

CurlWeb::~CurlWeb() = default;

const WebLimits& CurlWeb::Limits() const {
    return _core->limits;
}

std::unique_ptr<WebRequest> CurlWeb::Get(std::string_view url, WebContent content) {
    return _core->web.Get(url, content);
}

void CurlWeb::DeliverCompletions() {
    // A listener may drop this service.
    const std::shared_ptr<Core> core = _core;
    core->web.DeliverCompletions();
}

}  // namespace Platform
