#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ScratchFolder.h"

namespace E2E {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

/// Runs the game executable with these arguments and collects what it printed.
inline RunResult RunGame(const std::string& args) {
    const std::string cmd = std::string(ICECREAM_EXE) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// A fresh, empty directory for one test, removed when the object goes.
struct TempDir {
    explicit TempDir(const std::string&) {}
    std::string str() const { return folder.Path().string(); }
    TestSupport::ScratchFolder folder;
    const std::filesystem::path& path = folder.Path();
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace E2E
