#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/WebRequestExt.h"
#include "platform/net/WebRequest.h"

namespace Velto {

namespace detail {
// Pictures are shared objects, where "none" is already a null pointer; records are values.
template <class T>
struct DownloadData {
    using type = std::optional<T>;
};
template <class U>
struct DownloadData<std::shared_ptr<U>> {
    using type = std::shared_ptr<U>;
};
}  // namespace detail

/// What a download hands its caller. Set once when it is made.
template <class T>
class DownloadResponse {
  public:
    using DataType = typename detail::DownloadData<T>::type;

    /// The result and, when a request is given, its error text, status and whether it failed.
    DownloadResponse(DataType d, const Platform::WebRequest* request) : _data(std::move(d)) {
        if (!request) return;
        _error = request->Error();
        _responseCode = request->ResponseCode();
        _isError = WebRequestExt::HasErrors(*request, true);
    }

    /// A failure found on our side: an unusable body behind a good status, a refused file name.
    static DownloadResponse Failure(std::string error, long responseCode = 0) {
        DownloadResponse r(DataType{}, nullptr);
        r._error = std::move(error);
        r._responseCode = responseCode;
        r._isError = true;
        return r;
    }

    /// The result; none on failure.
    const DataType& Data() const { return _data; }
    /// Empty when there was no error.
    const std::string& Error() const { return _error; }
    long ResponseCode() const { return _responseCode; }
    bool IsError() const { return _isError; }

  private:
    DataType _data;
    std::string _error;
    long _responseCode = 0;
    bool _isError = false;
};

}  // namespace Velto
