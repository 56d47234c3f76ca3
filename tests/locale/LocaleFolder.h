/*
 * Gives a test its own locale files: constructing the helper makes the folder and points the
 * resource loader at it, and the write methods fill it. Files have to be written before the code
 * under test loads them.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "support/ScratchFolder.h"

namespace LocaleTests {

/// A scratch asset folder that the resource loader reads from, with a "locale" folder to fill.
class LocaleFolder {
  public:
    LocaleFolder() {
        std::filesystem::create_directories(Dir());
        Platform::Resources::SetRoot(_root.Path());
        Platform::Log::SetEcho(false);
        // Errors logged by an earlier test would otherwise be counted against this one.
        Platform::Log::ClearErrors();
    }
    ~LocaleFolder() {
        // Loaded resources are shared by the whole process, so they are dropped before the next
        // test.
        Platform::Resources::UnloadAll();
        Platform::Log::SetEcho(true);
    }

    std::filesystem::path Dir() const { return _root.Path() / "locale"; }

    /// Writes `fileName` (with its extension) byte for byte.
    void WriteRaw(const std::string& fileName, const std::string& bytes) const {
        std::ofstream(Dir() / fileName, std::ios::binary | std::ios::trunc) << bytes;
    }

    /// Writes a well-formed locale file "<fileName>.json".
    void Write(const std::string& fileName, const std::string& lang,
               std::initializer_list<std::pair<std::string, std::string>> texts) const {
        WriteRaw(fileName + ".json", Json(lang, texts));
    }

    // Strings go in unescaped, so a quote or backslash must come already escaped. For "fr" with
    // title and Glace the result is {"lang": "fr", "texts": [{"key": "title", "value": "Glace"}]}.
    static std::string Json(const std::string& lang,
                            std::initializer_list<std::pair<std::string, std::string>> texts) {
        std::string out = "{\"lang\": \"" + lang + "\", \"texts\": [";
        bool first = true;
        for (const auto& [key, value] : texts) {
            out += first ? "" : ", ";
            out += "{\"key\": \"" + key + "\", \"value\": \"" + value + "\"}";
            first = false;
        }
        return out + "]}";
    }

  private:
    TestSupport::ScratchFolder _root;
};

}  // namespace LocaleTests
