#pragma once

#include <memory>

#include "platform/net/UrlOpener.h"

namespace Platform::Sdl {

/// Opens addresses with the system's own handler (browser, app store), never through a shell.
std::unique_ptr<IUrlOpener> MakeUrlOpener();

}  // namespace Platform::Sdl
