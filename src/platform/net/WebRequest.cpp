/*
 * Takes a request from in progress to done once: Complete, Cancel and Abandon return at once when
 * a result is already set. Of the three, only Complete raises OnComplete and only Cancel calls the
 * abort callback.
 */
#include "platform/net/WebRequest.h"

#include "platform/io/ImageDecoder.h"
#include "platform/net/WebUrl.h"

namespace Platform {

WebRequest::WebRequest(std::string url, WebContent content, std::function<void()> abort)
    : _url(std::move(url)), _content(content), _abort(std::move(abort)) {}

WebRequest::~WebRequest() {
    Cancel();
}

void WebRequest::Cancel() {
    if (IsDone()) return;
    // The request is done before the callback runs, and the callback is taken out of its field
    // first, so it cannot run twice.
    Abandon("Request aborted");
    if (auto abort = std::exchange(_abort, nullptr)) abort();
}

void WebRequest::Abandon(std::string error) {
    if (IsDone()) return;
    _result = WebResult::ConnectionError;
    _error = std::move(error);
    _body.clear();
    _reader = nullptr;
}

void WebRequest::Complete(Outcome outcome) {
    if (IsDone()) return;
    _abort = nullptr;
    _responseCode = outcome.responseCode;
    _error = std::move(outcome.error);
    _body = std::move(outcome.body);
    _bodyRead = outcome.bodyRead;
    _read = std::move(outcome.read);
    _reader = nullptr;
    // IsDone reads _result, so an outcome still marked as in progress would leave the request
    // open.
    _result = outcome.result == WebResult::InProgress ? WebResult::ConnectionError : outcome.result;
    if (_content == WebContent::Picture && _result == WebResult::Success) {
        _picture = GetImageDecoder().Decode(Bytes(), WebUrl::ForLog(_url));
        if (!_picture) {
            // The body and status code stay readable; only the result and error change.
            _result = WebResult::DataProcessingError;
            _error = "Picture could not be decoded";
        }
    }
    // Last: a listener may drop this request.
    OnComplete(*this);
}

}  // namespace Platform
