/*
 * Looks the links up afresh on each call, so nothing is cached here.
 */
#include "shell/TikoConstants.h"

#include "shell/TikoLinks.h"

namespace Tiko {

TikoPlatformDependentString TikoConstants::RateUsUrl() {
    if (const TikoLinks* links = TikoLinks::Find()) return links->RateUsUrl();
    return {"", "", ""};
}

}  // namespace Tiko
