#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// The platform's log. Errors are kept (the last few hundred) so tests and the debug overlay can read them.
class Log {
  public:
    static void Info(std::string_view line);
    static void Warn(std::string_view line);
    static void Error(std::string_view line);

    static const std::vector<std::string>& Errors();
    static void ClearErrors();
    /// When false nothing is written to stderr (tests keep the output quiet).
    static void SetEcho(bool echo);
};

}  // namespace Platform
