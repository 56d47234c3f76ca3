// Locale folders: the input is up to six files, cut at NUL bytes (which no JSON text holds).
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "locale/VLocale.h"
#include "platform/io/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::Scratch scratch;
    scratch.Clear();
    const std::string bytes = Fuzz::Bytes(data, size);
    const auto folder = scratch.Path() / "locale";
    std::filesystem::create_directories(folder);
    std::size_t from = 0;
    for (int i = 0; i < 6 && from <= bytes.size(); ++i) {
        std::size_t to = bytes.find('\0', from);
        if (to == std::string::npos) to = bytes.size();
        // Both kinds of text resource a locale folder may hold.
        Fuzz::WriteFile(folder / (std::to_string(i) + (i % 2 ? ".txt" : ".json")),
                        bytes.substr(from, to - from));
        from = to + 1;
    }
    Platform::Resources::SetRoot(scratch.Path());

    Velto::VLocale locale;
    locale.InitLocaleManager("en");
    Fuzz::Check(locale.DefaultLang() == "en", "the default language is the one asked for");
    Fuzz::Check(locale.SelectedLang.Value() == "en", "the default language is selected");
    for (const std::string& lang : locale.Languages()) {
        const Velto::LocaleModel* model = locale.GetLocale(lang);
        Fuzz::Check(model && model->lang == lang && !lang.empty(), "a language is loaded under its own code");
        locale.SelectedLang.Next(lang);
        std::set<std::string> seen;
        for (const Velto::LocaleTextModel& text : model->texts) {
            Fuzz::Check(!text.key.empty(), "every loaded text has a key");
            const auto shown = locale.GetText(text.key);
            Fuzz::Check(shown.has_value(), "a loaded key has a text");
            // The first entry of a key is the one shown, as a scan from the top would find.
            if (seen.insert(text.key).second)
                Fuzz::Check(*shown == text.value, "a key shows its first entry's text");
        }
    }
    Platform::Resources::UnloadAll();
    return 0;
}
