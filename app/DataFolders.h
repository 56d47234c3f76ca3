#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "platform/App.h"

/// A data folder of one run's own, removed with everything in it when the run ends.
struct ScratchDataDir {
    std::filesystem::path path;

    /// A fresh folder under the system's temporary one; none, with why, when it cannot be made.
    static std::optional<std::filesystem::path> MakeFolder(std::string& why);
    explicit ScratchDataDir(std::filesystem::path p) : path(std::move(p)) {}
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;
    ~ScratchDataDir();
};

/// Sets the data, asset and screenshot folders of a run on this computer, making those that are
/// missing; a run that plays by itself without --data-dir gets a scratch folder. Returns the exit code
/// to stop with, with the reason printed, or 0 to go on.
int SetUpFolders(const CommandLine& cl, const char* argv0, Platform::AppSettings& settings,
                 std::optional<ScratchDataDir>& scratch);
