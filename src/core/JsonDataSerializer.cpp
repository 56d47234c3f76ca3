/*
 * Loads and saves JSON files so that content which cannot be used is kept aside before anything
 * replaces it. LoadDocument reads the file, parses it through DocumentBuilder and, on trouble,
 * either moves the file aside (SetAside) or copies it (KeepCopyAside); both rely on KeepAside.
 * When no copy could be made, the path enters _unsecured, and SaveText refuses to overwrite that
 * file until a copy succeeds or the file is gone. Failures are reported through return values and
 * the log.
 */
#include "core/JsonDataSerializer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>
#include <utility>
#include <vector>

#include "core/JsonSalvage.h"
#include "platform/base/Log.h"
#include "platform/io/Storage.h"

namespace fs = std::filesystem;

namespace Velto::Serialization {
namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

/// Reads a whole regular file of at most `maxBytes`. On failure `why` says what went wrong.
bool ReadWholeFile(const fs::path& path, std::size_t maxBytes, std::string& out, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot open it: " + ErrnoText(errno);
        return false;
    }
    struct stat info {};
    // Asking the open descriptor rather than the path makes the checks apply to the very file that
    // is read below.
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        why = "cannot stat it: " + ErrnoText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
        ok = false;
    } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        why = "it is larger than " + std::to_string(maxBytes) + " bytes";
        ok = false;
    }
    if (ok) {
        out.clear();
        out.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A signal interrupted the read before any data came; it is simply tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = "cannot read it: " + ErrnoText(errno);
                ok = false;
                break;
            }
            if (n == 0) break;
            // The file may grow while being read; the limit holds regardless.
            if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
                why = "it is larger than " + std::to_string(maxBytes) + " bytes";
                ok = false;
                break;
            }
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return ok;
}

// A bare name such as "save.json" has an empty parent path, which stands for the current folder.
fs::path FolderOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

bool HoldsExactly(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // Comparing sizes first spares reading a file that cannot match.
    if (ec || size != bytes.size()) return false;
    std::string other;
    std::string why;
    return ReadWholeFile(path, bytes.size(), other, why) && other == bytes;
}

/// Builds the document in one pass. Members are appended without the ordered object's linear lookup;
/// repeated names are found through a table of the names' hashes, made only once an object grows past
/// a few members, so reading stays linear in the text.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
  public:
    // maxDepth is the number of containers that may be open at once; going deeper fails the parse.
    explicit DocumentBuilder(int maxDepth) : _maxDepth(maxDepth) {}

    std::optional<Json> Take() { return std::move(_root); }
    std::size_t RepeatedKeys() const { return _repeatedKeys; }

    bool null() override { return Add(Json(nullptr)); }
    bool boolean(bool value) override { return Add(Json(value)); }
    bool number_integer(number_integer_t value) override { return Add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Add(Json(value)); }
    bool string(string_t& value) override { return Add(Json(std::move(value))); }
    bool binary(binary_t&) override { return false; }  // never produced by JSON text

    bool start_object(std::size_t) override { return Enter(Json::object()); }
    // The name waits in its object's level until the value is complete. For a nested container
    // that is at its Close, when this level is the innermost again.
    bool key(string_t& name) override {
        _open.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Enter(Json::array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    static constexpr std::size_t kScanUpTo = 16;

    using Members = Json::object_t::Container;

    // One container still being filled. The levels form a stack with the innermost last, so
    // building needs no recursion.
    struct Level {
        Json value;
        std::string key;
        /// For large objects: positions + 1 of the members by the hash of their names (open addressing,
        /// at most half full), 0 for a free slot.
        std::vector<std::size_t> slots;
    };

    bool Enter(Json container) {
        // Returning false stops the parser. With a limit of 2, [[1]] is accepted and [[[1]]] fails
        // at its third bracket.
        if (_open.size() >= static_cast<std::size_t>(_maxDepth)) return false;
        _open.push_back({std::move(container), {}, {}});
        return true;
    }

    bool Close() {
        // The value is moved out before its level is popped; Add then sees the enclosing
        // container, or an empty stack when this was the root.
        Json done = std::move(_open.back().value);
        _open.pop_back();
        return Add(std::move(done));
    }

    // Every finished value, scalar or container, arrives here and goes to the root, the open array
    // or the open object.
    bool Add(Json value) {
        if (_open.empty()) {
            _root = std::move(value);
            return true;
        }
        Level& parent = _open.back();
        if (parent.value.is_array()) {
            parent.value.get_ref<Json::array_t&>().push_back(std::move(value));
            return true;
        }
        Members& members = parent.value.get_ref<Json::object_t&>();
        // Hashed before the key is moved into the members further down; the same hash serves both
        // Find and Insert.
        const std::size_t hash = std::hash<std::string_view>{}(parent.key);
        if (const auto at = Find(parent, members, hash)) {
            ++_repeatedKeys;
            // The later value takes the earlier one's place: {"a":1,"b":2,"a":3} becomes a=3, b=2,
            // with one repeat counted.
            members[*at].second = std::move(value);
            return true;
        }
        members.emplace_back(std::move(parent.key), std::move(value));
        if (members.size() <= kScanUpTo) return true;
        // The 17th member makes the first table, with bit_ceil(68) = 128 slots. It serves up to 64
        // members; the 65th gives 130 > 128 and rebuilds it with bit_ceil(260) = 512. Rebuilding
        // also places the member just added, so it needs no separate Insert.
        if (members.size() * 2 > parent.slots.size()) {
            parent.slots.assign(std::bit_ceil(members.size() * 4), 0);
            for (std::size_t i = 0; i < members.size(); ++i)
                Insert(parent.slots, std::hash<std::string_view>{}(members[i].first), i);
        } else {
            Insert(parent.slots, hash, members.size() - 1);
        }
        return true;
    }

    // Expects a name not yet in the table. The slot count is a power of two, so the mask wraps the
    // probe, and the half-full limit guarantees a free slot to stop at.
    static void Insert(std::vector<std::size_t>& slots, std::size_t hash, std::size_t position) {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = hash & mask;
        while (slots[at] != 0) at = (at + 1) & mask;
        slots[at] = position + 1;
    }

    /// Where the member named like the pending key is, if there is one.
    static std::optional<std::size_t> Find(const Level& parent, const Members& members, std::size_t hash) {
        if (parent.slots.empty()) {
            for (std::size_t i = 0; i < members.size(); ++i)
                if (members[i].first == parent.key) return i;
            return std::nullopt;
        }
        const std::size_t mask = parent.slots.size() - 1;
        // Probes as Insert does, so reaching a free slot proves the name absent. Names are
        // compared in full because different names may share a slot or a hash.
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::size_t slot = parent.slots[at];
            if (slot == 0) return std::nullopt;
            if (members[slot - 1].first == parent.key) return slot - 1;
        }
    }

    const int _maxDepth;
    std::vector<Level> _open;
    std::optional<Json> _root;
    std::size_t _repeatedKeys = 0;
};

}  // namespace

// Links are followed, so a dangling link counts as absent, as do a directory and a path whose
// status cannot be read.
bool JsonDataSerializer::Exists(const fs::path& path) const {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    return fs::exists(status) && !fs::is_directory(status);
}

void JsonDataSerializer::Delete(const fs::path& path) {
    if (!Exists(path)) return;
    if (::unlink(path.c_str()) != 0) {
        Platform::Log::Error("Could not delete " + path.string() + ": " + ErrnoText(errno));
        return;
    }
    // With the file gone there is no earlier content left to protect, so the path may be saved to
    // again.
    _unsecured.erase(path);
}

// For "save.json", slot 0 is "save.json.corrupt" and slot 2 is "save.json.corrupt.2".
fs::path JsonDataSerializer::KeptAsidePath(const fs::path& path, int slot) {
    fs::path kept = path;
    kept += ".corrupt";
    if (slot > 0) kept += "." + std::to_string(slot);
    return kept;
}

// Gives none for malformed text, for nesting beyond the limit and for an exception such as running
// out of memory. The notes are filled in on success alone.
std::optional<Json> JsonDataSerializer::Parse(std::string_view text, ParseNotes* notes) noexcept {
    try {
        DocumentBuilder builder(kMaxDepth);
        if (!Json::sax_parse(text.data(), text.data() + text.size(), &builder)) return std::nullopt;
        if (notes) notes->repeatedKeys = builder.RepeatedKeys();
        return builder.Take();
    } catch (...) {
        return std::nullopt;
    }
}

bool JsonDataSerializer::SaveText(std::string_view text, const fs::path& path) {
    if (_unsecured.contains(path)) {
        // Each save retries the copy that failed earlier. It copies instead of moving, so the file
        // stays in place until the replacement below succeeds.
        if (Exists(path) && !KeepAside(path, false)) {
            Platform::Log::Error("Not saving " + path.string() +
                                 ": its earlier content could not be kept aside and would be lost");
            return false;
        }
        _unsecured.erase(path);
    }
    std::string why;
    if (!Platform::ReplaceFileAtomically(path, text, why)) {
        Platform::Log::Error("Could not save " + path.string() + " (" + why + "); the next save tries again");
        return false;
    }
    return true;
}

std::optional<Json> JsonDataSerializer::LoadDocument(const fs::path& path, bool& partial) {
    partial = false;
    // A missing file is the normal first start, so it gives none without a log line.
    if (!Exists(path)) return std::nullopt;
    std::string text;
    std::string why;
    if (!ReadWholeFile(path, kMaxFileBytes, text, why)) {
        SetAside(path, why);
        return std::nullopt;
    }
    ParseNotes notes;
    std::optional<Json> document = Parse(text, &notes);
    if (!document) {
        // One bad byte must not cost every discovery: what is whole of it is read, the rest is kept in
        // the copy.
        if (auto salvaged = _options.salvageDamaged ? SalvageJsonObject(text, kMaxDepth) : std::nullopt) {
            // Copied, not moved: the damaged file stays in place until the caller saves the
            // salvaged record over it.
            KeepCopyAside(path, "is damaged; what is whole of it is read");
            partial = true;
            return salvaged;
        }
        SetAside(path, "it is not valid JSON or is nested too deeply");
        return std::nullopt;
    }
    // Valid JSON such as [1,2] or 7 still cannot be read as a record.
    if (!document->is_object()) {
        SetAside(path, "it does not hold a JSON object");
        return std::nullopt;
    }
    // Only the last of a repeated member is read; the next save would drop the others.
    if (notes.repeatedKeys > 0) KeepCopyAside(path, "names a member twice");
    return document;
}

void JsonDataSerializer::KeepCopyAside(const fs::path& path) noexcept {
    KeepCopyAside(path, "could not be read in full");
}

void JsonDataSerializer::KeepCopyAside(const fs::path& path, std::string_view why) noexcept {
    try {
        if (!Exists(path)) return;
        if (KeepAside(path, false)) {
            Platform::Log::Error("Save file " + path.string() + " " + std::string(why) +
                                 "; a copy is kept aside");
        } else {
            // Remembered for SaveText, which must not replace the sole copy of this content.
            _unsecured.insert(path);
            Platform::Log::Error("Save file " + path.string() + " " + std::string(why) +
                                 " and could not be copied; it will not be overwritten");
        }
    } catch (...) {
        // Out of memory while logging: nothing sensible is left to do.
    }
}

// For files nothing could be read from: the file is moved away, whereas KeepCopyAside leaves it in
// place for a record that is still usable.
void JsonDataSerializer::SetAside(const fs::path& path, std::string_view why) noexcept {
    try {
        if (KeepAside(path, true)) {
            Platform::Log::Error("Save file " + path.string() + " is unusable (" + std::string(why) +
                                 "); it is kept aside and a fresh one is started");
        } else {
            _unsecured.insert(path);
            Platform::Log::Error("Save file " + path.string() + " is unusable (" + std::string(why) +
                                 ") and could not be kept aside; it will not be overwritten");
        }
    } catch (...) {
        _unsecured.insert(path);
    }
}

// Returns true once the content exists under a kept-aside name. With move set, the original is
// renamed away where possible; otherwise it stays.
bool JsonDataSerializer::KeepAside(const fs::path& path, bool move) noexcept {
    try {
        std::string bytes;
        std::string why;
        // An unreadable or oversized file does not end the attempt: it can still be renamed or
        // copied by the system, but cannot be compared with earlier copies.
        const bool readable = ReadWholeFile(path, kMaxFileBytes, bytes, why);

        fs::path target;
        for (int slot = 0; slot < kKeptAsideSlots && target.empty(); ++slot) {
            const fs::path candidate = KeptAsidePath(path, slot);
            std::error_code ec;
            // The link itself is examined, so even a dangling link counts as a taken name and is
            // not mistaken for a free slot.
            const auto status = fs::symlink_status(candidate, ec);
            if (!fs::exists(status)) {
                target = candidate;
            } else if (readable && fs::is_regular_file(status) && HoldsExactly(candidate, bytes)) {
                // Already kept: a second copy would only use up a slot.
                if (move) ::unlink(path.c_str());
                return true;
            }
        }
        // With every slot holding something else, the last one is given up and the earlier copies
        // survive; with three slots that would be slot 2.
        if (target.empty()) target = KeptAsidePath(path, kKeptAsideSlots - 1);

        if (move) {
            // If the rename fails, control falls through to copying. The original then stays in
            // place, but its content is kept, so success may still be reported.
            if (::rename(path.c_str(), target.c_str()) == 0) {
                Platform::SyncFolder(FolderOf(path));
                return true;
            }
        }
        // The bytes already in memory are written in one atomic step; copy_file serves content
        // that ReadWholeFile refused, such as a file over the size limit.
        if (readable) return Platform::ReplaceFileAtomically(target, bytes, why);
        std::error_code ec;
        return fs::copy_file(path, target, fs::copy_options::overwrite_existing, ec) && !ec;
    } catch (...) {
        return false;
    }
}

}  // namespace Velto::Serialization
