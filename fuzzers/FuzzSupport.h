#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/JsonDataSerializer.h"
#include "core/JsonRecord.h"
#include "platform/base/Log.h"

namespace Fuzz {

/// A broken promise of a reader is a finding like a crash: report it and stop.
inline void Check(bool holds, std::string_view promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(promise.size()), promise.data());
    std::abort();
}

inline std::string Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(out), "the fuzzer could write its input file");
}

/// A folder of this process, in memory when the system has a memory file system (every save syncs),
/// emptied before each input.
class Scratch {
  public:
    Scratch() {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0
                              ? shm
                              : std::filesystem::temp_directory_path();
        _path = base / ("icecream-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_path);
        Platform::Log::SetEcho(false);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    /// Empties the folder and forgets the log of the previous input.
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(_path, ec))
            std::filesystem::remove_all(entry.path(), ec);
        Platform::Log::ClearErrors();
    }

  private:
    std::filesystem::path _path;
};

/// Whether `outer` holds everything `inner` does: the same scalars, arrays of the same length whose
/// elements cover each other, objects with at least the same members.
inline bool Covers(const nlohmann::json& outer, const nlohmann::json& inner) {
    if (inner.is_object()) {
        if (!outer.is_object()) return false;
        for (const auto& [name, value] : inner.items()) {
            const auto it = outer.find(name);
            if (it == outer.end() || !Covers(*it, value)) return false;
        }
        return true;
    }
    if (inner.is_array()) {
        if (!outer.is_array() || outer.size() != inner.size()) return false;
        for (std::size_t i = 0; i < inner.size(); ++i)
            if (!Covers(outer[i], inner[i])) return false;
        return true;
    }
    return outer == inner;
}

/// The promises of a save file, for the record T it holds: a file that cannot be used is kept aside byte
/// for byte and is gone from its place; one that can, if only in part (a damaged file's whole entries),
/// is left as it was (with a copy aside when some of it was not read); saving what was read and loading
/// again gives the same record, cleanly.
template <class T>
void CheckSaveFile(const Scratch& scratch, const std::string& name, const std::string& bytes) {
    using Velto::Serialization::JsonDataSerializer;
    scratch.Clear();
    const std::filesystem::path file = scratch.Path() / name;
    WriteFile(file, bytes);
    const auto kept = [&](int slot) { return ReadFile(JsonDataSerializer::KeptAsidePath(file, slot)); };

    JsonDataSerializer serializer;
    const std::optional<T> first = serializer.Load<T>(file);
    if (!first) {
        Check(!serializer.Exists(file), "an unusable file is moved out of the way");
        Check(kept(0) == bytes, "an unusable file is kept aside byte for byte");
        return;
    }
    Check(ReadFile(file) == bytes, "loading leaves the file as it was");
    const bool copied = kept(0).has_value();
    if (copied) Check(kept(0) == bytes, "a file read in part is copied aside byte for byte");
    JsonDataSerializer::ParseNotes notes;
    const auto document = JsonDataSerializer::Parse(bytes, &notes);
    // A damaged file loads what is whole of it; the original is kept for whatever was not.
    if (!document) Check(copied, "a file that is no longer JSON but loads in part is copied aside");
    if (notes.repeatedKeys > 0) Check(copied, "a file naming a member twice is copied aside");

    Check(serializer.Save(*first, file), "what was read can be saved");
    if (!copied) {
        // Read in full, so the save holds every member of the file with its value (and defaults for the
        // members the file did not have), in whatever order.
        const auto saved = ReadFile(file);
        Check(saved && Covers(nlohmann::json::parse(*saved, nullptr, false),
                              nlohmann::json::parse(bytes, nullptr, false)),
              "a file read in full is written back with all its members");
    }
    const std::optional<T> second = serializer.Load<T>(file);
    Check(second.has_value(), "a saved file loads");
    Check(Velto::Serialization::ToText(*second) == Velto::Serialization::ToText(*first),
          "the second load equals the first");
    Check(kept(0).has_value() == copied && !kept(1), "a file we wrote loads cleanly");
}

}  // namespace Fuzz
