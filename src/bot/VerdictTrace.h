#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace Platform {
class App;
}

namespace Bot {

/// Writes every new recipe the verdict panel announces, as a player reads it, one JSON line each:
/// {"frame":…,"recipe":"NAME"}. Each line is flushed as it is written, so a run killed at any moment
/// keeps every announcement made before.
class VerdictTrace {
  public:
    /// Nullptr, with the reason in error, when the file cannot be written.
    static std::unique_ptr<VerdictTrace> Open(const std::filesystem::path& path, std::string& error);
    VerdictTrace(const VerdictTrace&) = delete;
    VerdictTrace& operator=(const VerdictTrace&) = delete;
    ~VerdictTrace();

    /// Looks at the frame just drawn.
    void AfterFrame(Platform::App& app);

  private:
    explicit VerdictTrace(std::FILE* file) : _file(file) {}

    std::FILE* _file;
    std::string _showing;  // the name announced by the panel showing now
};

}  // namespace Bot
