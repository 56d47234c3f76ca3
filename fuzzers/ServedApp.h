#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "LoopbackServer.h"
#include "platform/App.h"
#include "platform/base/Log.h"
#include "platform/net/CurlWeb.h"

namespace Fuzz {

/// An app whose web requests are real ones, to a server in this process, with the log kept off the
/// terminal.
struct ServedApp {
    ServedApp() {
        Platform::Log::SetEcho(false);
        app.SetWeb(std::make_unique<Platform::CurlWeb>());
    }

    /// The input, as the body every request is answered with from now on; the log's errors start afresh.
    std::string Serve(const std::uint8_t* data, std::size_t size) {
        Platform::Log::ClearErrors();
        std::string body = Bytes(data, size);
        server.SetBody(body);
        return body;
    }

    LoopbackServer server;
    Platform::App app;
};

}  // namespace Fuzz
