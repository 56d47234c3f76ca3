/*
 * Judges a web request by its status code, if asked to, and then by its result.
 */
#include "core/WebRequestExt.h"

namespace Velto {

bool WebRequestExt::HasErrors(const Platform::WebRequest& request, bool checkStatusCode) {
    // Strictly 200: a 204 counts as an error here even when the result is Success.
    if (checkStatusCode && request.ResponseCode() != 200) return true;
    switch (request.Result()) {
        case Platform::WebResult::ConnectionError:
        case Platform::WebResult::ProtocolError:
        case Platform::WebResult::DataProcessingError:
            return true;
        // A request still in progress is not reported as an error by its result.
        case Platform::WebResult::InProgress:
        case Platform::WebResult::Success:
            break;
    }
    return false;
}

}  // namespace Velto
