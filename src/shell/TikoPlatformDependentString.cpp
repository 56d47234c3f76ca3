/*
 * Picks one member text by market, testing iOS first; the returned reference lives with the
 * object.
 */
#include "shell/TikoPlatformDependentString.h"

namespace Tiko {

const std::string& TikoPlatformDependentString::Get() const {
    if (!_platformChecker) _platformChecker.emplace();
    if (_platformChecker->IsIos()) return ios;
    return _platformChecker->IsGoogle() ? google : amazon;
}

}  // namespace Tiko
