/*
 * Holds the current audio device and works out how long sound files last. The device and its
 * generation live in one function-local state, made on first use, and SetDevice changes both and
 * then drops the cached clips. ReadSoundLength picks the WAV or Ogg reader by the first four
 * bytes; each reader divides an amount of sound by a rate taken from the headers, without decoding
 * samples.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/audio/SimulatedAudioDevice.h"
#include "platform/io/Resources.h"

namespace Platform {
namespace {

struct AudioState {
    std::unique_ptr<IAudioDevice> device = std::make_unique<SimulatedAudioDevice>();
    unsigned generation = 1;
};

AudioState& S() {
    static AudioState s;
    return s;
}

// Puts the bytes together lowest first, whatever the machine's byte order or the pointer's
// alignment: 01 02 00 00 gives 513.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint64_t Le64(const unsigned char* p) {
    return static_cast<std::uint64_t>(Le32(p)) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
}

bool ReadWavLength(std::ifstream& in, std::uint64_t fileSize, float& seconds) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return false;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
    std::uint32_t byteRate = 0;
    std::uint64_t pos = 12;
    // Chunks come in any order and may be padded to even sizes; only "fmt " and "data" matter.
    while (pos + 8 <= fileSize) {
        unsigned char h[8];
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
        // Kept in 64 bits so that adding a chunk size near the 32-bit limit to pos cannot wrap.
        const std::uint64_t size = Le32(h + 4);
        pos += 8;
        if (std::memcmp(h, "fmt ", 4) == 0) {
            if (size < 16) return false;
            unsigned char f[16];
            if (!in.read(reinterpret_cast<char*>(f), sizeof f)) return false;
            const std::uint16_t channels = Le16(f + 2);
            const std::uint32_t rate = Le32(f + 4);
            const std::uint16_t blockAlign = Le16(f + 12);
            if (channels == 0 || rate == 0 || blockAlign == 0) return false;
            // At 44100 Hz with 4-byte blocks this is 176400 bytes a second, so 352800 bytes of
            // data last 2 seconds.
            byteRate = rate * blockAlign;
        } else if (std::memcmp(h, "data", 4) == 0) {
            // The format must have been read before the data, or there is no rate to divide by.
            if (byteRate == 0) return false;
            // A truncated or still-streaming file claims more than it holds: trust the file size.
            const std::uint64_t bytes = std::min(size, fileSize - pos);
            seconds = static_cast<float>(static_cast<double>(bytes) / byteRate);
            return true;
        }
        // Odd chunks carry a padding byte: a size of 5 moves on by 6.
        pos += size + (size & 1);
    }
    return false;
}

// The sample rate is in the identification header on the first page; the total sample count is the
// granule position of the last page.
bool ReadOggLength(std::ifstream& in, std::uint64_t fileSize, float& seconds) {
    // A page header is 27 bytes plus a segment table of up to 255; the first packet starts right
    // after the table.
    unsigned char head[27 + 255];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head), 27)) return false;
    if (std::memcmp(head, "OggS", 4) != 0) return false;
    const std::uint32_t serial = Le32(head + 14);
    const int segments = head[26];
    if (!in.read(reinterpret_cast<char*>(head + 27), segments)) return false;
    unsigned char id[16];
    if (!in.read(reinterpret_cast<char*>(id), sizeof id)) return false;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return false;
    const std::uint32_t rate = Le32(id + 12);
    if (rate == 0) return false;

    // An Ogg page takes at most 27 + 255 + 255 * 255 = 65307 bytes, so this tail can hold a whole
    // last page.
    const std::uint64_t tail = std::min<std::uint64_t>(fileSize, 65536);
    // Keeps the unsigned tail - 27 below from wrapping.
    if (tail < 27) return false;
    std::vector<unsigned char> buf(tail);
    in.seekg(static_cast<std::streamoff>(fileSize - tail));
    if (!in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(tail))) return false;
    // Searches backwards so the last page is found first. Starting 27 bytes from the end keeps the
    // header fields read here inside the buffer, and index 0 is tested before the loop ends
    // because an unsigned index cannot go below it.
    for (std::size_t i = tail - 27;; --i) {
        // The serial number must match the first page's, which passes over pages of other streams
        // in the file.
        if (std::memcmp(&buf[i], "OggS", 4) == 0 && Le32(&buf[i + 14]) == serial) {
            const std::uint64_t granule = Le64(&buf[i + 6]);
            // All bits set means that no packet ends on this page, so it gives no sample count.
            if (granule == ~std::uint64_t{0}) return false;
            // A position of 96000 at 48000 Hz gives 2 seconds.
            seconds = static_cast<float>(static_cast<double>(granule) / rate);
            return true;
        }
        if (i == 0) break;
    }
    return false;
}

}  // namespace

void Audio::SetDevice(std::unique_ptr<IAudioDevice> device) {
    auto& s = S();
    // The old device ends before the new one takes its place. Device() has nothing to return in
    // between, so a device's destructor must not call it.
    s.device.reset();
    s.device = device ? std::move(device) : std::make_unique<SimulatedAudioDevice>();
    ++s.generation;
    // Cached clips carry the old device's decoded data; later loads must decode with the new one.
    Resources::UnloadClips();
}

IAudioDevice& Audio::Device() {
    return *S().device;
}

unsigned Audio::Generation() {
    return S().generation;
}

// Writes seconds only on success; on failure the caller's value stays as it was.
bool ReadSoundLength(const std::filesystem::path& file, float& seconds) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    unsigned char magic[4];
    if (!in.read(reinterpret_cast<char*>(magic), sizeof magic)) return false;
    // ReadWavLength reads from where the stream stands, so the four bytes must be given back
    // first.
    in.seekg(0);
    if (std::memcmp(magic, "RIFF", 4) == 0) return ReadWavLength(in, size, seconds);
    if (std::memcmp(magic, "OggS", 4) == 0) return ReadOggLength(in, size, seconds);
    return false;
}

}  // namespace Platform
