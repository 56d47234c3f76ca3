#include "MemoryReport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

#ifdef ICECREAM_HAVE_SDL
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlRenderer.h"
#endif

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

struct Resident {
    std::size_t bytes = 0;
    std::size_t mapped = 0;  // of those, pages backed by a file or shared
};

// Resident now: the second and third numbers of /proc/self/statm, in pages.
Resident ReadResident([[maybe_unused]] int statm, [[maybe_unused]] std::size_t page) {
#ifdef __linux__
    char buffer[128];
    const ssize_t n = ::pread(statm, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    const char* p = buffer;
    const char* end = buffer + n;
    std::size_t fields[3] = {};
    for (std::size_t& field : fields) {
        while (p < end && *p == ' ') ++p;
        const auto [next, ec] = std::from_chars(p, end, field);
        if (ec != std::errc()) return {};
        p = next;
    }
    return {.bytes = fields[1] * page, .mapped = fields[2] * page};
#else
    return {};
#endif
}

// The shared libraries mapped by the end of the run (none is ever unloaded, so this is every library
// the run needed), by file name: what the dynamic loader cost the launch and the memory.
void PrintLibraries() {
#ifdef __linux__
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> names;
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.rfind('/');
        if (slash == std::string::npos || line.find(".so", slash) == std::string::npos) continue;
        names.insert(line.substr(slash + 1));
    }
    std::printf("memory: %zu shared libraries mapped:", names.size());
    for (const auto& name : names) std::printf(" %s", name.c_str());
    std::printf("\n");
#endif
}

// The most the process ever had resident, from the kernel (what GNU time reports), in bytes; it also
// sees what rose and fell within a frame.
std::size_t HighWater() {
    std::size_t kb = 0;
#ifdef __linux__
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0) {
                const char* p = line + 6;
                while (*p == ' ' || *p == '\t') ++p;
                std::from_chars(p, line + std::strlen(line), kb);
                break;
            }
        std::fclose(f);
    }
#endif
    return kb * 1024;
}

}  // namespace

MemoryReport::MemoryReport(bool on) {
#ifdef __linux__
    if (!on) return;
    _statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    _page = static_cast<std::size_t>(std::max(1L, ::sysconf(_SC_PAGESIZE)));
#else
    (void)on;
#endif
}

MemoryReport::~MemoryReport() {
#ifdef __linux__
    if (_statm >= 0) ::close(_statm);
#endif
}

void MemoryReport::Sample(long frame) {
#ifdef __linux__
    const Resident now = ReadResident(_statm, _page);
#else
    const Resident now = ReadResident(_statm, 0);
#endif
    if (now.bytes <= _peak.resident) return;
    _peak = {.resident = now.bytes, .mapped = now.mapped, .frame = frame};
#ifdef ICECREAM_HAVE_SDL
    if (_renderer) {
        _peak.pictures = _renderer->TextureBytes();
        _peak.text = _renderer->TextBytes();
        _peak.fonts = _renderer->OpenFontCount();
    }
    if (_sound) _peak.sounds = _sound->DecodedBytes();
#endif
}

void MemoryReport::Print() const {
    if (!On() || _peak.resident == 0) return;
    const auto mb = [](std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
    // Negative only if something counted is not resident (a texture kept by a graphics card).
    const double rest = mb(_peak.resident) - mb(_peak.pictures) - mb(_peak.text) - mb(_peak.sounds);
    std::printf(
        "memory: peak resident %.1f MB at frame %ld (the kernel's high-water mark %.1f MB): textures %.1f "
        "MB (pictures drawn, decoded, and mask scratch pictures), fonts %.1f MB (text blocks drawn; %zu "
        "font%s open, read from %s as needed), sounds %.1f MB (%s), the rest %.1f MB (%.1f MB of it "
        "mapped from files or shared: the program's and its libraries' code, shared buffers)\n",
        mb(_peak.resident), _peak.frame, mb(HighWater()), mb(_peak.pictures), mb(_peak.text), _peak.fonts,
        _peak.fonts == 1 ? "" : "s", _peak.fonts == 1 ? "its file" : "their files", mb(_peak.sounds),
        HasSound() ? "decoded clips, music included" : "no audio device, nothing decoded", rest,
        mb(_peak.mapped));
    PrintLibraries();
    std::fflush(stdout);
}

bool MemoryReport::HasSound() const {
#ifdef ICECREAM_HAVE_SDL
    return _sound != nullptr;
#else
    return false;
#endif
}
