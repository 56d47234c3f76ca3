/*
 * Finds sprites, texts and sounds under one root folder and shares them through per-type caches. A
 * load looks in its cache, turns the path into a file with Resolve, reads it and stores only a
 * success, so a failed path is tried afresh next time and noted in the missing list. Sprites also
 * take their scale and pivot from sprites.json, read once per root at the first sprite that needs
 * it. All of this lives in a single State without locks, so calls must not overlap between
 * threads.
 */
#include "platform/io/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/audio/Audio.h"
#include "platform/base/Log.h"
#include "platform/io/HeaderImageDecoder.h"
#include "platform/io/PathJoin.h"

namespace Platform {
namespace {

struct SpriteMeta {
    float ppu = 128;
    Vec2 pivot{0.5f, 0.5f};
};

// The caches are keyed by the path as asked for, without extension. The transparent std::less<>
// lets a string_view be looked up without building a string first.
struct State {
    std::filesystem::path root = "assets";
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<const TextAsset>, std::less<>> texts;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::map<std::string, SpriteMeta, std::less<>> meta;
    std::set<std::string, std::less<>> broken;  // sprites whose index entry cannot be used
    bool metaLoaded = false;
    Resources::TextureLoader textureLoader;
    std::vector<std::string> missing;
};

State& S() {
    static State s;
    return s;
}

// Remembers what was asked for and not found, so that tests and the debug log can list it.
std::nullptr_t Missing(std::string_view path) {
    auto& m = S().missing;
    // The list is searched linearly for duplicates, and the cap of 256 keeps both that search and
    // the list small when many paths fail.
    if (m.size() < 256 && std::find(m.begin(), m.end(), path) == m.end()) m.emplace_back(path);
    // nullptr_t converts to any shared_ptr type, so the sprite, text and clip loaders can all
    // return this directly.
    return nullptr;
}

// An empty file gives an empty string, not nullopt, which is kept for files that cannot be opened.
std::optional<std::string> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Pixels per unit and pivots outside these bounds are not a drawing but a broken index: they would
// give sprites of no size, or of infinite size, and do not even fit a float.
constexpr double kMinPpu = 1e-3;
constexpr double kMaxPpu = 1e6;
constexpr double kMaxPivot = 1e3;

// Reads one sprite's entry; false with `why` when it holds a value no sprite can have.
bool ReadMeta(const nlohmann::json& v, SpriteMeta& m, std::string& why) {
    // An absent or non-numeric ppu is no error: the default of 128 stays. Only a number out of
    // range refuses the sprite.
    if (const auto ppu = v.find("ppu"); ppu != v.end() && ppu->is_number()) {
        const auto value = ppu->get<double>();
        if (!std::isfinite(value) || value < kMinPpu || value > kMaxPpu) {
            why = "ppu " + ppu->dump() + " is out of range (0.001 to 1000000)";
            return false;
        }
        m.ppu = static_cast<float>(value);
    }
    if (const auto pivot = v.find("pivot"); pivot != v.end() && pivot->is_array() && pivot->size() == 2 &&
                                            (*pivot)[0].is_number() && (*pivot)[1].is_number()) {
        const auto x = (*pivot)[0].get<double>(), y = (*pivot)[1].get<double>();
        // The bounds apply to the size of each coordinate, so pivots outside the picture, such as
        // -2 or 3, are accepted.
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxPivot || std::fabs(y) > kMaxPivot) {
            why = "pivot " + pivot->dump() + " is out of range (-1000 to 1000)";
            return false;
        }
        m.pivot = {static_cast<float>(x), static_cast<float>(y)};
    }
    return true;
}

// The bake step writes one index of every sprite's pixels per unit and pivot. A sprite whose entry
// is broken is refused, like a missing one, so callers keep what they showed before.
void LoadMeta() {
    auto& s = S();
    if (s.metaLoaded) return;
    // Set before reading, so a missing or malformed index is not read again for every sprite;
    // SetRoot clears it.
    s.metaLoaded = true;
    auto text = ReadFile(s.root / "sprites.json");
    if (!text) return;
    // With exceptions turned off, a syntax error gives a discarded value, which fails the
    // is_object test below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return;
    for (auto& [key, v] : j.items()) {
        if (!v.is_object()) continue;
        SpriteMeta m;
        std::string why;
        if (!ReadMeta(v, m, why)) {
            Log::Error("sprites.json: refusing sprite \"" + key + "\": " + why);
            s.broken.insert(key);
            continue;
        }
        s.meta[key] = m;
    }
}

}  // namespace

// Everything tied to the old folder goes: cached assets, the index with its refused names, and the
// missing list. The texture loader stays.
void Resources::SetRoot(std::filesystem::path root) {
    UnloadAll();
    S().root = std::move(root);
    S().metaLoaded = false;
    S().meta.clear();
    S().broken.clear();
    S().missing.clear();
}

const std::filesystem::path& Resources::Root() {
    return S().root;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, std::string_view extension) {
    if (path.empty()) return std::nullopt;
    std::filesystem::path rel{std::string(path)};
    // Joining an absolute path with operator/ would drop the root altogether, so such paths are
    // refused first.
    if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    // Compares whole path components, so "a/../b" is refused while a name like "a..b" passes.
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    // The extension is appended as text rather than replaced, so "v1.2" with ".png" becomes
    // "v1.2.png" and keeps its ".2".
    return S().root / (std::string(path) + std::string(extension));
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
    auto p = Resolve(path, extension);
    // The error_code overload makes a file system error count as "not there" instead of throwing.
    std::error_code ec;
    return p && std::filesystem::is_regular_file(*p, ec);
}

bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    std::uint8_t header[24];
    // A file shorter than the 24 bytes ReadHeader needs for a PNG fails here; width and height are
    // written only on success.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    // The same checks as a downloaded picture's: signature, header chunk and the size cap.
    const auto read = HeaderImageDecoder::ReadHeader(header);
    if (!read || read->format != ImageFormat::Png) return false;
    width = read->width;
    height = read->height;
    return true;
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    auto& s = S();
    if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
    auto file = Resolve(path, ".png");
    if (!file) return Missing(path);
    LoadMeta();
    // Checked before any texture is made, so a refused sprite costs no decoding.
    if (s.broken.contains(path)) return Missing(path);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(path);
    if (s.textureLoader) {
        // The loader reports the size through the two references; without a loader the PNG header
        // supplies it and the texture stays unset.
        sprite->texture = s.textureLoader(*file, sprite->width, sprite->height);
        if (!sprite->texture) return Missing(path);
    } else if (!ReadPngSize(*file, sprite->width, sprite->height)) {
        return Missing(path);
    }
    if (auto it = s.meta.find(path); it != s.meta.end()) {
        sprite->pixelsPerUnit = it->second.ppu;
        sprite->pivot = it->second.pivot;
    }
    s.sprites.emplace(std::string(path), sprite);
    return sprite;
}

// The path is used as given, without Resolve or the index, so scale and pivot keep Sprite's
// defaults, and a failure is not added to the missing list.
std::shared_ptr<const Sprite> Resources::LoadSpriteFile(const std::filesystem::path& file, std::string name) {
    auto& s = S();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    if (s.textureLoader) {
        sprite->texture = s.textureLoader(file, sprite->width, sprite->height);
        if (!sprite->texture) return nullptr;
    } else if (!ReadPngSize(file, sprite->width, sprite->height)) {
        return nullptr;
    }
    return sprite;
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    auto& s = S();
    if (auto it = s.texts.find(path); it != s.texts.end()) return it->second;
    // The order decides: when both files exist, the ".json" one is returned and cached under the
    // shared name.
    for (std::string_view ext : {".json", ".txt"}) {
        auto file = Resolve(path, ext);
        if (!file) return Missing(path);
        if (auto text = ReadFile(*file)) {
            auto asset = std::make_shared<TextAsset>();
            // Only the last part becomes the name: "levels/one" is called "one".
            asset->name = std::filesystem::path(std::string(path)).filename().string();
            asset->text = std::move(*text);
            s.texts.emplace(std::string(path), asset);
            return asset;
        }
    }
    return Missing(path);
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names;
    // Resolve refuses an empty path, so "." stands for the root folder itself.
    auto dir = Resolve(folder.empty() ? "." : folder, "");
    std::error_code ec;
    if (!dir || !std::filesystem::is_directory(*dir, ec)) return names;
    for (auto& e : std::filesystem::directory_iterator(*dir, ec))
        if (e.is_regular_file() && e.path().extension() == extension)
            names.push_back(e.path().stem().string());
    // Directory iteration has no defined order; sorting gives callers the same list every time.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::shared_ptr<const TextAsset>> Resources::LoadAllText(std::string_view folder) {
    std::vector<std::string> names = List(folder, ".json");
    for (auto& n : List(folder, ".txt")) names.push_back(n);
    std::sort(names.begin(), names.end());
    // A name with both extensions appears twice; unique drops only neighbours, so the sort has to
    // come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<std::shared_ptr<const TextAsset>> out;
    for (auto& n : names)
        if (auto t = LoadText(JoinPath({folder, n}))) out.push_back(t);
    return out;
}

std::shared_ptr<const AudioClip> Resources::LoadClip(std::string_view path) {
    auto& s = S();
    if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
    for (std::string_view ext : {".wav", ".ogg"}) {
        auto file = Resolve(path, ext);
        if (!file) return Missing(path);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*file, ec)) continue;
        // Each attempt gets a fresh clip, so nothing left by a failed ".wav" load reaches the
        // ".ogg" try.
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::filesystem::path(std::string(path)).filename().string();
        if (!Audio::Device().Load(file->string(), *clip)) {
            Log::Warn("audio: cannot read " + file->string());
            continue;
        }
        s.clips.emplace(std::string(path), clip);
        return clip;
    }
    return Missing(path);
}

std::vector<std::shared_ptr<const AudioClip>> Resources::LoadAllClips(std::string_view folder) {
    std::vector<std::string> names = List(folder, ".wav");
    for (auto& n : List(folder, ".ogg")) names.push_back(n);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<std::shared_ptr<const AudioClip>> out;
    for (auto& n : names)
        if (auto c = LoadClip(JoinPath({folder, n}))) out.push_back(c);
    return out;
}

// Only the cache's references go; a clip held elsewhere lives on until its holder lets go.
void Resources::UnloadClips() {
    S().clips.clear();
}

void Resources::UnloadUnused() {
    auto& s = S();
    // A count of 1 means the cache is the only owner. Weak pointers do not count, so they do not
    // keep an asset loaded.
    std::erase_if(s.sprites, [](auto& kv) { return kv.second.use_count() == 1; });
    std::erase_if(s.texts, [](auto& kv) { return kv.second.use_count() == 1; });
    std::erase_if(s.clips, [](auto& kv) { return kv.second.use_count() == 1; });
}

void Resources::UnloadUnusedSprites(const std::function<bool(const Sprite&)>& which) {
    // The predicate sees only sprites nobody else holds. It must not unload sprites itself,
    // because the map is being walked.
    std::erase_if(S().sprites, [&](auto& kv) { return kv.second.use_count() == 1 && which(*kv.second); });
}

void Resources::UnloadAll() {
    S().sprites.clear();
    S().texts.clear();
    S().clips.clear();
}

std::size_t Resources::CachedCount() {
    return S().sprites.size() + S().texts.size() + S().clips.size();
}

void Resources::SetTextureLoader(TextureLoader loader) {
    // Sprites made the old way must not be served after the switch, for instance ones without a
    // texture. An empty loader returns to reading sizes only.
    UnloadAll();
    S().textureLoader = std::move(loader);
}

}  // namespace Platform

namespace Platform {
// This refers to the live list, which later failed loads extend and SetRoot clears; copy it to
// keep a snapshot.
const std::vector<std::string>& Resources::MissingAssets() {
    return S().missing;
}
void Resources::ClearMissingAssets() {
    S().missing.clear();
}
}  // namespace Platform
