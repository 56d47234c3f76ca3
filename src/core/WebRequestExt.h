#pragma once

#include "platform/net/WebRequest.h"

namespace Velto {

struct WebRequestExt {
    /// Whether a finished request is unusable: it ended with a connection, protocol or data-processing
    /// error, or (when `checkStatusCode`) its status is anything but 200.
    static bool HasErrors(const Platform::WebRequest& request, bool checkStatusCode);
};

}  // namespace Velto
