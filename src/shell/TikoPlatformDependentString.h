#pragma once

#include <optional>
#include <string>

#include "shell/TikoPlatformChecker.h"

namespace Tiko {

/// One text per app market (an app's page, the review page); Get answers the running build's.
class TikoPlatformDependentString {
  public:
    TikoPlatformDependentString(std::string ios, std::string google, std::string amazon)
        : ios(std::move(ios)), google(std::move(google)), amazon(std::move(amazon)) {}

    std::string ios;
    std::string google;
    std::string amazon;

    const std::string& Get() const;

  private:
    // The market does not change during a run; it is read on first use.
    mutable std::optional<TikoPlatformChecker> _platformChecker;
};

}  // namespace Tiko
