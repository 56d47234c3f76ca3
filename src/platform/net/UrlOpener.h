#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Hands an address to the system's browser or app store. The SDL backend installs the real one;
/// headless, addresses are only recorded.
class IUrlOpener {
  public:
    virtual ~IUrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

/// Links out of the game (rate us, more games, privacy policy) go through here: only well-formed http
/// and https addresses are ever opened, and never through a shell.
class UrlOpener {
  public:
    /// False, with a log line, when the address is refused or the system could not open it.
    static bool Open(std::string_view url);
    static void Set(std::unique_ptr<IUrlOpener> opener);
    /// What the headless opener was asked to open, in order (tests read this).
    static const std::vector<std::string>& Opened();
};

}  // namespace Platform
