#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace TestSupport {

inline void PutLe(std::vector<unsigned char>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// A PCM WAV of frames sample frames of a quiet sine, with an extra chunk before the data as real
/// files often have.
inline void WriteWav(const std::filesystem::path& file, int rate, int channels, int bits, int frames) {
    const int block = channels * bits / 8;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * block);
    std::vector<unsigned char> b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    PutLe(b, 4 + (8 + 16) + (8 + 4) + 8 + dataBytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(b, 16, 4);
    PutLe(b, 1, 2);
    PutLe(b, static_cast<std::uint64_t>(channels), 2);
    PutLe(b, static_cast<std::uint64_t>(rate), 4);
    PutLe(b, static_cast<std::uint64_t>(rate * block), 4);
    PutLe(b, static_cast<std::uint64_t>(block), 2);
    PutLe(b, static_cast<std::uint64_t>(bits), 2);
    b.insert(b.end(), {'L', 'I', 'S', 'T'});
    PutLe(b, 4, 4);
    b.insert(b.end(), {'I', 'N', 'F', 'O'});
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    PutLe(b, dataBytes, 4);
    for (int i = 0; i < frames * channels; ++i) {
        const int v = (i / channels % 20 < 10) ? 1000 : -1000;
        if (bits == 8)
            b.push_back(static_cast<unsigned char>(128 + v / 256));
        else
            PutLe(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), bits / 8);
    }
    WriteBytes(file, b);
}

/// The two pages of an Ogg Vorbis file that carry its length: the identification header and a last
/// page whose granule position is the total sample count. Enough for a header reader, not a decoder.
inline void WriteOggHeaders(const std::filesystem::path& file, int rate, std::uint64_t samples) {
    std::vector<unsigned char> b;
    auto page = [&](std::uint64_t granule, std::uint32_t seq, const std::vector<unsigned char>& packet) {
        b.insert(b.end(), {'O', 'g', 'g', 'S', 0, 2});
        PutLe(b, granule, 8);
        PutLe(b, 0x1234, 4);
        PutLe(b, seq, 4);
        PutLe(b, 0, 4);
        b.push_back(1);
        b.push_back(static_cast<unsigned char>(packet.size()));
        b.insert(b.end(), packet.begin(), packet.end());
    };
    std::vector<unsigned char> id{1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1};
    PutLe(id, static_cast<std::uint64_t>(rate), 4);
    id.resize(30, 0);
    page(0, 0, id);
    page(samples, 1, std::vector<unsigned char>(40, 0x55));
    WriteBytes(file, b);
}

}  // namespace TestSupport
