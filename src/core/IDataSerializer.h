#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/JsonRecord.h"
#include "platform/base/Log.h"

namespace Velto::Serialization {

/// Reads and writes one record per file. Neither Save nor Load ever throws: a failed save leaves the
/// caller's record as it was (the next save simply tries again), and a file that cannot be used loads
/// as none only after it has been kept aside, so whatever it held is never destroyed.
class IDataSerializer {
  public:
    virtual ~IDataSerializer() = default;

    /// Replaces the file at `path` with `data`. Returns whether the new content is on disk.
    template <Record T>
    bool Save(const T& data, const std::filesystem::path& path, bool isPrettyPrint = false) noexcept {
        try {
            return SaveText(ToText(data, isPrettyPrint), path);
        } catch (const std::exception& e) {
            Platform::Log::Error("Could not save " + path.string() + ": " + e.what());
        } catch (...) {
            Platform::Log::Error("Could not save " + path.string());
        }
        return false;
    }

    /// The record held by the file at `path`, or none when there is no usable file. `partial`, when
    /// given, says whether the file was damaged and only its whole entries were read (its original is
    /// kept aside): the caller should save the record at once, so that the file in place is whole again.
    template <Record T>
    std::optional<T> Load(const std::filesystem::path& path, bool* partial = nullptr) noexcept {
        if (partial) *partial = false;
        try {
            bool damaged = false;
            std::optional<Json> document = LoadDocument(path, damaged);
            if (!document) return std::nullopt;
            T record{};
            ReadReport report;
            FromJson(*document, record, report);
            // The record is usable, but the next save would drop what did not fit: keep the original.
            if (!report.IsClean()) KeepCopyAside(path);
            if (partial) *partial = damaged;
            return record;
        } catch (...) {
            // Our caller will now write a fresh record over this file; make sure a copy survives.
            KeepCopyAside(path);
        }
        return std::nullopt;
    }

    virtual bool Exists(const std::filesystem::path& path) const = 0;
    virtual void Delete(const std::filesystem::path& path) = 0;

  protected:
    /// Replaces the file at `path` with `text`. Returns whether the new content is on disk.
    virtual bool SaveText(std::string_view text, const std::filesystem::path& path) = 0;
    /// The root object of the file, or none; a file that exists but cannot be used is kept aside first.
    /// `partial` says whether it was damaged and only its whole entries were read (a copy of it is kept
    /// aside then).
    virtual std::optional<Json> LoadDocument(const std::filesystem::path& path, bool& partial) = 0;
    /// Keeps a copy of the file as it is now, before it gets overwritten. Must not throw.
    virtual void KeepCopyAside(const std::filesystem::path& path) noexcept = 0;
};

}  // namespace Velto::Serialization
