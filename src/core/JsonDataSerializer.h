#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/IDataSerializer.h"

namespace Velto::Serialization {

/// Save files as JSON text: UTF-8 without byte-order mark, members in declaration order, one compact
/// line unless pretty printing is asked for.
///
/// Saving never tears a file (Platform::ReplaceFileAtomically): the text goes to a temporary file of
/// this writer's own in the same folder, created fresh, is synced to disk and then renamed over the old
/// file, so a crash or power loss leaves either the old or the new content, a link planted beside it is
/// never written through, and two copies of the game saving at once never mix their texts.
///
/// A file that exists but cannot be used (unreadable, nested absurdly deep, larger than kMaxFileBytes,
/// root not an object, nothing of it whole) loads as none, as callers expect, but is first moved aside to
/// "<file>.corrupt". Later ones go to "<file>.corrupt.1" ... "<file>.corrupt.<kKeptAsideSlots - 1>": the
/// earliest kept files are never overwritten, since the first corruption is the one that held the
/// player's real progress; once every slot is taken the last slot always holds the newest. A file
/// identical to one already kept is not kept twice. A file that is no longer valid JSON but whose root
/// object has whole entries loads those (SalvageJsonObject); such a file, one that had members of the
/// wrong type, or one naming a member twice (only the last one is read), is copied aside the same way
/// (it stays in place) before the next save can drop what was not read.
///
/// Should a file ever fail to be kept aside, this serializer refuses to overwrite it until a copy has
/// been made (so for that path it is not stateless).
class JsonDataSerializer : public IDataSerializer {
  public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;
    static constexpr int kMaxDepth = 128;
    static constexpr int kKeptAsideSlots = 5;

    struct Options {
        /// Read the whole entries of a damaged file (a player's progress); off for data that is used
        /// whole or not at all.
        bool salvageDamaged = true;
    };
    JsonDataSerializer() = default;
    explicit JsonDataSerializer(Options options) : _options(options) {}

    bool Exists(const std::filesystem::path& path) const override;
    void Delete(const std::filesystem::path& path) override;

    /// Slot 0 is "<file>.corrupt", slot n > 0 is "<file>.corrupt.n".
    static std::filesystem::path KeptAsidePath(const std::filesystem::path& path, int slot);
    /// What a parse noticed besides the document itself.
    struct ParseNotes {
        /// Members named again in the same object; the last one given is the one kept.
        std::size_t repeatedKeys = 0;
    };
    /// Parses JSON text without ever throwing or nesting deeper than kMaxDepth: none on bad text. Time
    /// grows linearly with the text, however many members an object has; objects keep their members in
    /// file order.
    static std::optional<Json> Parse(std::string_view text, ParseNotes* notes = nullptr) noexcept;

  protected:
    bool SaveText(std::string_view text, const std::filesystem::path& path) override;
    std::optional<Json> LoadDocument(const std::filesystem::path& path, bool& partial) override;
    void KeepCopyAside(const std::filesystem::path& path) noexcept override;

  private:
    /// Moves (or copies) the file into a kept-aside slot. False when nothing could be kept.
    bool KeepAside(const std::filesystem::path& path, bool move) noexcept;
    void SetAside(const std::filesystem::path& path, std::string_view why) noexcept;
    void KeepCopyAside(const std::filesystem::path& path, std::string_view why) noexcept;

    Options _options;
    std::set<std::filesystem::path> _unsecured;
};

}  // namespace Velto::Serialization
