#include "shell/TikoPlatformChecker.h"

#include "platform/io/Resources.h"
#include "platform/render/Screen.h"

namespace Tiko {
namespace {
constexpr const char* kBillingMode = "BillingMode";
}  // namespace

TikoPlatformChecker::TikoPlatformChecker() {
    if (IsIos()) return;
    // Most builds ship no setting at all: look before loading, so its absence is not a missing asset.
    if (!Platform::Resources::Exists(kBillingMode, ".json") &&
        !Platform::Resources::Exists(kBillingMode, ".txt"))
        return;
    if (auto mode = Platform::Resources::LoadText(kBillingMode))
        _isGoogle = mode->text.find("GooglePlay") != std::string::npos;
}

bool TikoPlatformChecker::IsIos() const {
    return Platform::Screen::Platform() == Platform::PlatformId::IOS;
}

}  // namespace Tiko
