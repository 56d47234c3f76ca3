#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace Platform {

struct AudioClip;

/// Loads assets by path without extension from the baked asset folder ("ingreds_cream/mango").
/// Loaded assets are cached and shared; UnloadUnused drops the ones nobody else holds.
class Resources {
  public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    /// nullptr when the picture does not exist (callers keep their previous sprite).
    static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    /// A picture file from outside the asset folder (the child's own pictures in the data folder), named
    /// name; not cached. nullptr when it cannot be read.
    static std::shared_ptr<const Sprite> LoadSpriteFile(const std::filesystem::path& file, std::string name);
    /// A ".json" or ".txt" file; none when missing.
    static std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    /// Every text file directly in a folder, sorted by name.
    static std::vector<std::shared_ptr<const TextAsset>> LoadAllText(std::string_view folder);
    /// Names (without extension) of the files directly in a folder, sorted.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);
    static bool Exists(std::string_view path, std::string_view extension);

    /// A ".wav" (else ".ogg") sound decoded by the current audio device; nullptr when missing or unreadable.
    static std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
    /// Every sound directly in a folder ("audio/bgm"), sorted by name; a name with both files counts once.
    static std::vector<std::shared_ptr<const AudioClip>> LoadAllClips(std::string_view folder);
    /// Forgets cached clips; the audio device calls this when it is replaced, since clips hold its data.
    static void UnloadClips();

    /// Paths asked for and not found (each once, at most a few hundred), for tests and the debug log.
    static const std::vector<std::string>& MissingAssets();
    static void ClearMissingAssets();

    static void UnloadUnused();
    /// Drops the sprites nobody else holds for which `which` says so (the renderer lets go of the big
    /// pictures of a scene that has gone before it decodes the next one's).
    static void UnloadUnusedSprites(const std::function<bool(const Sprite&)>& which);
    static void UnloadAll();
    static std::size_t CachedCount();

    /// The renderer installs this to turn a picture file into its texture; it reports the size.
    using TextureLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&, int& w, int& h)>;
    static void SetTextureLoader(TextureLoader loader);

    /// Safe join of the root and a resource path: nullopt for absolute paths or ones that climb out.
    static std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension);
};

/// Reads the width and height stored in a PNG file's header.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height);

}  // namespace Platform
