/*
 * Runs an Xvfb server as a child process for as long as an object lives, trying display numbers
 * until a server's socket appears.
 */
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace E2E {

/// A virtual X display for a test's windows, gone with the object; Name() is empty when none started.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        namespace fs = std::filesystem;
        const char* const xvfb = "/usr/bin/Xvfb";
        if (access(xvfb, X_OK) != 0) return;
        // Starting from the process id spreads parallel tests over different numbers: pid 1234
        // tries 124, then 221, 318 and so on.
        for (int n = 90 + getpid() % 400; n < 990 && _pid <= 0; n += 97) {
            const std::string display = ":" + std::to_string(n);
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(socket)) continue;
            _pid = fork();
            if (_pid == 0) {
                execl(xvfb, xvfb, display.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                      static_cast<char*>(nullptr));
                // Reached only if exec failed; leaves the child without running the parent's exit
                // handlers.
                _exit(127);
            }
            // Waits up to five seconds for the socket.
            for (int i = 0; i < 50 && !fs::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (fs::exists(socket)) {
                _display = display;
            } else {
                // Resets _pid, which lets the loop try the next number.
                Stop();
            }
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() { Stop(); }
    const std::string& Name() const { return _display; }

  private:
    void Stop() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            int status = 0;
            // Reaps the child so no zombie remains.
            waitpid(_pid, &status, 0);
        }
        _pid = -1;
    }
    pid_t _pid = -1;
    std::string _display;
};

}  // namespace E2E
