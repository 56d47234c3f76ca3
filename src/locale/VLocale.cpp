/*
 * Loads the locale files of a folder into one table per language and answers text lookups from
 * them. InitLocaleManager lists the files, passes each through FileOf, a size check and
 * ReadLocale, indexes its keys and stores the result in _data under the code the file itself
 * gives. Only then does it announce the default language through SelectedLang. GetText reads that
 * value on each call, so switching the language needs no reload.
 */
#include "locale/VLocale.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/Assert.h"
#include "core/JsonDataSerializer.h"
#include "platform/base/Log.h"
#include "platform/io/PathJoin.h"
#include "platform/io/Resources.h"

namespace Velto {
namespace {

using Serialization::Json;

// One watcher serves all VLocale objects. As a function-local static it is created on first use,
// whatever the order of other static initialisers.
std::function<void(std::string_view)>& LookupWatcher() {
    static std::function<void(std::string_view)> watcher;
    return watcher;
}

/// What LoadText would read for a resource: its ".json" file, else its ".txt" file.
std::optional<std::filesystem::path> FileOf(const std::string& resource) {
    // The order decides: a .json file hides a .txt file of the same name. The error_code overload
    // makes a failed check count as no file instead of throwing.
    for (std::string_view ext : {".json", ".txt"}) {
        auto file = Platform::Resources::Resolve(resource, ext);
        std::error_code ec;
        if (file && std::filesystem::is_regular_file(*file, ec)) return file;
    }
    return std::nullopt;
}

/// Reads one locale file. Returns false with `why` when the file as a whole cannot be used; entries that
/// cannot be used are counted in `ignored` and left out.
bool ReadLocale(std::string_view text, LocaleModel& out, std::string& why, int& ignored) {
    const std::optional<Json> document = Serialization::JsonDataSerializer::Parse(text);
    if (!document) {
        why = "not JSON (malformed, truncated or nested too deep)";
        return false;
    }
    if (!document->is_object()) {
        why = "not a JSON object";
        return false;
    }
    const auto lang = document->find("lang");
    // The tests run left to right for a reason: the iterator must not be end before it is read,
    // and get_ref throws on a value that is not a string.
    if (lang == document->end() || !lang->is_string() || lang->get_ref<const std::string&>().empty()) {
        why = "no \"lang\" code";
        return false;
    }
    const auto texts = document->find("texts");
    if (texts == document->end() || !texts->is_array()) {
        why = "\"texts\" is not a list";
        return false;
    }

    out = LocaleModel(lang->get<std::string>());
    out.texts.reserve(texts->size());
    for (const Json& entry : *texts) {
        LocaleTextModel item;
        Serialization::ReadReport report;
        // Both members must be there: an entry without its value would hide the default language's text.
        const bool usable = entry.is_object() && entry.contains("key") && entry.contains("value") &&
                            Serialization::FromJson(entry, item, report) && report.IsClean() &&
                            !item.key.empty();
        if (!usable) {
            ++ignored;
            continue;
        }
        out.texts.push_back(std::move(item));
    }
    return true;
}

}  // namespace

const std::string* VLocale::Language::Find(std::string_view key) const {
    const auto it = index.find(key);
    // The index holds positions, not pointers, so it stays valid when a Language is moved into
    // _data.
    return it == index.end() ? nullptr : &model.texts[it->second].value;
}

const VLocale::Language* VLocale::Find(std::string_view lang) const {
    const auto it = _data.find(lang);
    return it == _data.end() ? nullptr : &it->second;
}

void VLocale::InitLocaleManager(const std::string& defaultLang) {
    // Pointers handed out earlier by GetLocale dangle from here on.
    _data.clear();

    std::vector<std::string> names = Platform::Resources::List(path, ".json");
    for (auto& name : Platform::Resources::List(path, ".txt")) names.push_back(std::move(name));
    // unique removes only neighbouring repeats, so the names must be sorted first. The sort also
    // fixes the load order, and with it which file wins when two give the same language: the later
    // name.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());

    std::map<std::string, std::string, std::less<>> loadedFrom;
    for (const std::string& name : names) {
        const std::string resource = Platform::JoinPath({path, name});
        const auto file = FileOf(resource);
        if (!file) continue;
        std::error_code ec;
        // Checked before LoadText so that an oversized file is never read into memory.
        const auto size = std::filesystem::file_size(*file, ec);
        if (ec || size > kMaxFileBytes) {
            Platform::Log::Error(
                "Locale: skipping " + resource + ": " +
                (ec ? "cannot read its size" : "larger than " + std::to_string(kMaxFileBytes) + " bytes"));
            continue;
        }
        const auto asset = Platform::Resources::LoadText(resource);
        if (!asset) {
            Platform::Log::Error("Locale: skipping " + resource + ": cannot read it");
            continue;
        }

        Language language;
        std::string why;
        int ignored = 0;
        if (!ReadLocale(asset->text, language.model, why, ignored)) {
            Platform::Log::Error("Locale: skipping " + resource + ": " + why);
            continue;
        }
        // emplace keeps the first entry of a key. Keys a, b, a give a = 0 and b = 1 and raise
        // ignored by one; the repeated entry stays in model.texts, where GetLocale still shows it.
        for (std::size_t i = 0; i < language.model.texts.size(); ++i)
            if (!language.index.emplace(language.model.texts[i].key, i).second) ++ignored;
        if (ignored > 0)
            Platform::Log::Warn("Locale: " + resource + ": left out " + std::to_string(ignored) +
                                " entries that are not a key and a text, or repeat a key");

        // Must be a copy: language is moved from below, while the code is still needed as the key.
        const std::string lang = language.model.lang;
        if (const auto earlier = loadedFrom.find(lang); earlier != loadedFrom.end())
            Platform::Log::Warn("Locale: " + resource + " replaces " + earlier->second + " for \"" + lang +
                                "\"");
        loadedFrom[lang] = resource;
        _data.insert_or_assign(lang, std::move(language));
    }

    // Set before SelectedLang is told, because subscribers may call GetText at once and it falls
    // back to this language.
    _defaultLang = defaultLang;
    Assert::If(!_data.contains(_defaultLang), "Locale: can't find " + _defaultLang);
    // Labels subscribed before a reload re-read their texts; with none this is the plain initial value.
    SelectedLang.Next(_defaultLang);
}

void VLocale::WatchLookups(std::function<void(std::string_view key)> watcher) {
    LookupWatcher() = std::move(watcher);
}

std::optional<std::string> VLocale::GetText(std::string_view key) const {
    if (const auto& watcher = LookupWatcher()) watcher(key);
    // An unloaded selected language simply skips this step. An entry with an empty value still
    // counts as found and does not fall back.
    if (const Language* selected = Find(SelectedLang.Value()))
        if (const std::string* text = selected->Find(key)) return *text;
    if (const Language* fallback = Find(_defaultLang))
        if (const std::string* text = fallback->Find(key)) return *text;
    return std::nullopt;
}

const LocaleModel* VLocale::GetLocale(std::string_view lang) const {
    const Language* language = Find(lang);
    return language ? &language->model : nullptr;
}

std::vector<std::string> VLocale::Languages() const {
    std::vector<std::string> codes;
    codes.reserve(_data.size());
    for (const auto& [code, language] : _data) codes.push_back(code);
    return codes;
}

}  // namespace Velto
