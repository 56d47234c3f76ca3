/*
 * Writes lines to stderr while echo is on, and keeps errors in a bounded list whether or not they
 * are echoed.
 */
#include "platform/base/Log.h"

#include <cstdio>

namespace Platform {
namespace {
struct LogState {
    std::vector<std::string> errors;
    bool echo = true;
};
LogState& State() {
    static LogState s;
    return s;
}
void Write(const char* level, std::string_view line) {
    // The length is passed as the precision because a string_view need not end in a null
    // character.
    if (State().echo) std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(line.size()), line.data());
}
}  // namespace

void Log::Info(std::string_view line) {
    Write("info", line);
}
void Log::Warn(std::string_view line) {
    Write("warn", line);
}
void Log::Error(std::string_view line) {
    Write("error", line);
    auto& errors = State().errors;
    // The list holds at most 512 lines, so the 513th error pushes out the oldest.
    if (errors.size() >= 512) errors.erase(errors.begin());
    errors.emplace_back(line);
}
const std::vector<std::string>& Log::Errors() {
    return State().errors;
}
void Log::ClearErrors() {
    State().errors.clear();
}
void Log::SetEcho(bool echo) {
    State().echo = echo;
}

}  // namespace Platform
