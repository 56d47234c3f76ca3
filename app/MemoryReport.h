#pragma once

#include <cstddef>

#ifdef ICECREAM_HAVE_SDL
namespace Platform::Sdl {
class SdlRenderer;
class SdlAudioDevice;
}  // namespace Platform::Sdl
#endif

/// --memory-report: the resident memory is read after every frame, and at the frame where it peaked,
/// what the pictures, the text blocks and the decoded sounds held then is kept; at exit one line says
/// it. A frame costs one read of /proc/self/statm into a buffer of its own and no allocation; the
/// pieces are added up only when the peak rises. Only Linux has that file; elsewhere it says nothing.
class MemoryReport {
  public:
    explicit MemoryReport(bool on);
    MemoryReport(const MemoryReport&) = delete;
    MemoryReport& operator=(const MemoryReport&) = delete;
    ~MemoryReport();

    bool On() const { return _statm >= 0; }

#ifdef ICECREAM_HAVE_SDL
    /// What holds the pictures, the text and the sounds; either may be null.
    void Watch(const Platform::Sdl::SdlRenderer* renderer, const Platform::Sdl::SdlAudioDevice* sound) {
        _renderer = renderer;
        _sound = sound;
    }
#endif

    /// Reads the resident memory after a frame, and what held it when it is the highest yet.
    void Sample(long frame);

    /// The peak and what held it, and the shared libraries the run mapped, on standard output.
    void Print() const;

  private:
    struct Peak {
        std::size_t resident = 0;
        std::size_t mapped = 0;
        long frame = 0;
        std::size_t pictures = 0;
        std::size_t text = 0;
        std::size_t fonts = 0;
        std::size_t sounds = 0;
    };

    bool HasSound() const;

    int _statm = -1;
#ifdef __linux__
    std::size_t _page = 4096;
#endif
    Peak _peak;
#ifdef ICECREAM_HAVE_SDL
    const Platform::Sdl::SdlRenderer* _renderer = nullptr;
    const Platform::Sdl::SdlAudioDevice* _sound = nullptr;
#endif
};
