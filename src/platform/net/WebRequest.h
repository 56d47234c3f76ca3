#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/input/Event.h"
#include "platform/render/Sprite.h"

namespace Platform {

/// What a GET is for: a text document, or a picture decoded on arrival.
enum class WebContent { Text, Picture };

/// How a request ended. A status of 400 or more is a protocol error; a body that was refused (too
/// large) or a picture that could not be decoded is a data-processing error.
enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

/// One GET, owned by whoever asked for it. Everything here is main-thread only: the web service
/// fills the request in between frames, never on its own thread.
///
/// Dropping the request (or calling Cancel) stops its transfer, and its OnComplete is then never
/// raised, so an owner that goes away can never be called back.
class WebRequest {
  public:
    /// Turns a successful body into something of the caller's (a parsed document) on the web service's
    /// own thread, so that a large body never stalls a frame. It may touch nothing but the body it is
    /// given and what it returns.
    using BodyReader = std::function<std::shared_ptr<void>(const std::string& body)>;

    /// What the service hands over when the transfer has ended.
    struct Outcome {
        WebResult result = WebResult::ConnectionError;
        long responseCode = 0;
        std::string error;
        std::string body;
        bool bodyRead = false;  // the reader ran over the body
        std::shared_ptr<void> read;
    };

    /// `abort` tells the service to stop the transfer and forget this request; it is called at most
    /// once, on the main thread.
    WebRequest(std::string url, WebContent content, std::function<void()> abort);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    const std::string& Url() const { return _url; }
    WebContent Content() const { return _content; }
    bool IsDone() const { return _result != WebResult::InProgress; }
    WebResult Result() const { return _result; }
    /// Empty when the request succeeded.
    const std::string& Error() const { return _error; }
    /// The last HTTP status received; 0 when no answer came.
    long ResponseCode() const { return _responseCode; }
    /// The body as received (also for error statuses); empty when it was refused.
    const std::string& Text() const { return _body; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(_body.data()), _body.size()};
    }
    /// The decoded picture of a successful picture request, else nullptr.
    const std::shared_ptr<const Sprite>& Picture() const { return _picture; }

    /// Asks for `reader` to run over a successful body before the request completes. Set it right after
    /// asking for the request: the service picks it up when the transfer ends, which is never before
    /// the next delivery of completions.
    void SetBodyReader(BodyReader reader) { _reader = std::move(reader); }
    const BodyReader& GetBodyReader() const { return _reader; }
    /// Whether the reader ran (a service without readers, or a failed request, leaves the body unread).
    bool WasBodyRead() const { return _bodyRead; }
    /// What the reader made of the body; the request's owner may take it.
    const std::shared_ptr<void>& BodyRead() const { return _read; }

    /// Ends the request now as a connection error and stops its transfer; OnComplete is not raised.
    /// Does nothing once the request is done.
    void Cancel();

    /// Raised once when the transfer has ended and the request is filled in (not on Cancel).
    Event<WebRequest&> OnComplete;

    // --- for web services

    /// Fills the request in and raises OnComplete; a picture request decodes its body first. Ignored
    /// once the request is done.
    void Complete(Outcome outcome);
    /// Ends the request as a connection error without raising anything: the service is going away.
    void Abandon(std::string error);

  private:
    std::string _url;
    WebContent _content;
    std::function<void()> _abort;
    WebResult _result = WebResult::InProgress;
    long _responseCode = 0;
    std::string _error;
    std::string _body;
    std::shared_ptr<const Sprite> _picture;
    BodyReader _reader;
    bool _bodyRead = false;
    std::shared_ptr<void> _read;
};

}  // namespace Platform
