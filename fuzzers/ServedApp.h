#pragma once

#include <memory>

#include "LoopbackServer.h"
#include "platform/App.h"
#include "platform/CurlWeb.h"
#include "platform/Log.h"

namespace Fuzz {

/// An app whose web requests are real ones, to a server in this process, with the log kept off the
/// terminal.
struct ServedApp {
    ServedApp() {
        Platform::Log::SetEcho(false);
        app.SetWeb(std::make_unique<Platform::CurlWeb>());
    }
    LoopbackServer server;
    Platform::App app;
};

}  // namespace Fuzz
