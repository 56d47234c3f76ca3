/*
 * Keeps one process-wide decoder slot; while it is null, callers get a static HeaderImageDecoder,
 * so the lookup works before anything is installed.
 */
#include "platform/io/ImageDecoder.h"

#include "platform/io/HeaderImageDecoder.h"

namespace Platform {
namespace {
std::shared_ptr<IImageDecoder>& Installed() {
    static std::shared_ptr<IImageDecoder> decoder;
    return decoder;
}
}  // namespace

IImageDecoder& GetImageDecoder() {
    if (auto& d = Installed()) return *d;
    static HeaderImageDecoder headless;
    return headless;
}

void SetImageDecoder(std::shared_ptr<IImageDecoder> decoder) {
    Installed() = std::move(decoder);
}

}  // namespace Platform
