#pragma once

#include "shell/TikoPlatformDependentString.h"

namespace Tiko {

/// App-wide values configured per app, read from the links file.
struct TikoConstants {
    /// The app's review page in each market; empty texts when the links have none.
    static TikoPlatformDependentString RateUsUrl();
};

}  // namespace Tiko
