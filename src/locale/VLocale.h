#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/VObservable.h"
#include "locale/LocaleModel.h"
#include "platform/scene/Component.h"

namespace Velto {

/// Every text the player reads, by key, in the selected language.
///
/// All locale files of the folder `path` are read once by InitLocaleManager; each one names its own
/// language, so file names do not matter. A file that cannot be used (not JSON, truncated, nested too
/// deep, too large, without a "lang" code or a "texts" list) is skipped with an error line and the
/// other languages still load; entries that are not a key and a value of text are left out.
class VLocale : public Platform::Component {
  public:
    /// Locale files are a few kilobytes; anything far larger is not one and is not read.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;

    /// Resource folder of the locale files.
    std::string path = "locale";

    /// The language texts are shown in. `Next` switches it and tells every subscriber at once;
    /// subscribe to it, never assign a new observable over it (that would drop the subscribers).
    VObservable<std::string> SelectedLang{std::string("en")};

    /// Loads every locale file of `path` and selects the default language.
    void InitLocaleManager(const std::string& defaultLang);

    /// The text of `key` in the selected language, else in the default language, else none.
    std::optional<std::string> GetText(std::string_view key) const;

    const std::string& DefaultLang() const { return _defaultLang; }

    /// The loaded file of a language, or nullptr.
    const LocaleModel* GetLocale(std::string_view lang) const;
    /// Codes of the loaded languages, sorted.
    std::vector<std::string> Languages() const;

    /// Hears every key any locale system is asked for, found or not, until replaced or cleared with
    /// nullptr: lets a check run the game and learn which texts it really shows.
    static void WatchLookups(std::function<void(std::string_view key)> watcher);

  private:
    struct Language {
        LocaleModel model;
        /// Key to the first entry with that key: lookups answer as a scan from the top would.
        std::map<std::string, std::size_t, std::less<>> index;

        const std::string* Find(std::string_view key) const;
    };

    const Language* Find(std::string_view lang) const;

    std::map<std::string, Language, std::less<>> _data;
    std::string _defaultLang;
};

}  // namespace Velto
