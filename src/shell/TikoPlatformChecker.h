#pragma once

namespace Tiko {

/// Which app market the running build belongs to. iOS builds have only one market; on Android the
/// build writes a "BillingMode" text resource for its market integration, and a build without one
/// (desktop builds ship none) counts as the Amazon market.
class TikoPlatformChecker {
  public:
    TikoPlatformChecker();

    bool IsGoogle() const { return _isGoogle; }
    bool IsIos() const;
    bool IsAndroid() const { return !IsIos(); }
    bool IsAmazon() const { return !IsGoogle(); }

  private:
    bool _isGoogle = false;
};

}  // namespace Tiko
