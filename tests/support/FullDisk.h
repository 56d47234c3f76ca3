#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

/// While it lives, no write of this process can make a file longer than `bytes`: writes fail half way
/// with an error, as on a full disk, whoever runs the test (a read-only folder would not stop root).
/// The signal such a write raises is ignored meanwhile, so the write returns its error instead.
class FullDisk {
  public:
    explicit FullDisk(rlim_t bytes = 0) {
        ::getrlimit(RLIMIT_FSIZE, &_old);
        rlimit full = _old;
        full.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &full);
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() { Free(); }

    /// Space again.
    void Free() {
        if (!_full) return;
        ::setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
        _full = false;
    }

  private:
    rlimit _old{};
    void (*_oldHandler)(int) = SIG_DFL;
    bool _full = true;
};

/// Names of the temporary files of saves in `folder` ("<file>.tmp" and "<file>.tmp.<random>").
inline std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp") != std::string::npos) names.push_back(name);
    }
    return names;
}

}  // namespace TestSupport
