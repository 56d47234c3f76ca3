#include "shell/TikoPlatformChecker.h"

#include "platform/Resources.h"
#include "platform/Screen.h"

namespace Tiko {

TikoPlatformChecker::TikoPlatformChecker() {
    if (IsIos()) return;
    if (auto mode = Platform::Resources::LoadText("BillingMode"))
        _isGoogle = mode->text.find("GooglePlay") != std::string::npos;
}

bool TikoPlatformChecker::IsIos() const {
    return Platform::Screen::Platform() == Platform::PlatformId::IOS;
}

}  // namespace Tiko
