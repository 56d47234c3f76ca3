/*
 * Turns label strings into white textures and keeps them between frames, filed under a 64-bit hash
 * of every input that affects the picture. A lookup stamps its entry with the current frame and
 * renders only when the entry is new or its stored inputs differ; the end-of-frame call advances
 * that frame count and drops entries whose stamp is too old. The cache has to be destroyed before
 * its renderer, because its destructor destroys textures the renderer made.
 */
#include "platform/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cctype>
#include <functional>

#include "platform/base/Log.h"
#include "platform/io/Resources.h"

namespace Platform::Sdl {
namespace {

// A label unused for this many frames is dropped; with more blocks than kManyBlocks, sooner.
constexpr long kIdleFrames = 600;
constexpr long kIdleFramesWhenFull = 2;
// A trigger for the shorter limit, not a cap: blocks still in use stay however many there are.
constexpr std::size_t kManyBlocks = 256;

// The shifts of h make the order of mixing matter, so swapping size and wrap width gives a
// different key.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

std::uint64_t KeyOf(std::string_view font, std::string_view text, int px, int wrap, TextAlign align,
                    bool rich) {
    std::uint64_t h = std::hash<std::string_view>{}(text);
    h = Mix(h, std::hash<std::string_view>{}(font));
    h = Mix(h, static_cast<std::uint64_t>(px));
    h = Mix(h, static_cast<std::uint64_t>(wrap));
    // Doubling leaves the lowest bit for the rich flag: an align value of 1 gives 2 when plain and
    // 3 when rich.
    h = Mix(h, static_cast<std::uint64_t>(align) * 2 + (rich ? 1 : 0));
    return h;
}

int WrapAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// Only s is lowered, so tag must be given in lower case. The cast matters because tolower is
// undefined for negative values, which UTF-8 bytes can be where char is signed.
bool StartsWithTag(std::string_view s, std::string_view tag) {
    if (s.size() < tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != tag[i]) return false;
    return true;
}

}  // namespace

std::string StripRichText(std::string_view text) {
    static constexpr std::array<std::string_view, 8> kPlain = {"<b>",      "</b>",    "<i>",     "</i>",
                                                               "</color>", "</size>", "<color=", "<size="};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::string_view rest = text.substr(i);
            std::size_t skip = 0;
            for (std::string_view tag : kPlain) {
                if (!StartsWithTag(rest, tag)) continue;
                // An entry ending in '>' is a whole tag; the others are openings whose value runs
                // to the next '>'. In "<color=red>Hi" the '>' is at 10, so 11 bytes are skipped.
                // With no '>' skip stays 0 and the '<' is kept as text.
                if (tag.back() == '>') {
                    skip = tag.size();
                } else if (const auto close = rest.find('>'); close != std::string_view::npos) {
                    skip = close + 1;
                }
                break;
            }
            if (skip > 0) {
                i += skip;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

struct TextCache::Font {
    TTF_Font* font = nullptr;
    int size = 0;
};

TextCache::TextCache(SDL_Renderer* renderer) : _renderer(renderer) {
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) Log::Error(std::string("font library: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, e] : _blocks) Free(e);
    _blocks.clear();
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [name, f] : _fonts)
        if (f && f->font) TTF_CloseFont(f->font);
    _fonts.clear();
    if (_ttfReady) TTF_Quit();
}

TextCache::Font* TextCache::OpenFont(std::string_view font) {
    if (auto it = _fonts.find(font); it != _fonts.end()) return it->second.get();
    // A font that cannot be opened is remembered as null so that it is looked for only once.
    std::unique_ptr<Font> f;
    const auto file = Resources::Resolve(font, ".ttf");
    if (_ttfReady && file) {
        if (TTF_Font* ttf = TTF_OpenFont(file->string().c_str(), 24)) {
            f = std::make_unique<Font>();
            f->font = ttf;
            f->size = 24;
        }
    }
    if (!f) Log::Warn("no font " + std::string(font) + ".ttf in the assets: labels using it stay blank");
    // Taken before the move; it stays valid because the map owns the Font on the heap and drops it
    // only in the destructor.
    Font* raw = f.get();
    _fonts.emplace(std::string(font), std::move(f));
    return raw;
}

void TextCache::Free(Entry& e) {
    if (e.block.texture) SDL_DestroyTexture(e.block.texture);
    e.block = {};
}

// Frees the old block first, so any early return leaves the entry without a texture. Its inputs
// are already stored by then, so a failed render is not repeated each frame.
void TextCache::Render(Entry& e, Font& font) {
    Free(e);
    if (font.size != e.pixelSize && TTF_SetFontSize(font.font, e.pixelSize) == 0) font.size = e.pixelSize;
    // Size and alignment are state of the one handle all labels of this font share, so they are
    // set before each render.
    TTF_SetFontWrappedAlign(font.font, WrapAlign(e.align));
    const std::string visible = e.richText ? StripRichText(e.text) : e.text;
    if (visible.empty()) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font.font, visible.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(e.wrapWidth));
    if (!s) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        e.block = {t, s->w, s->h};
    }
    SDL_FreeSurface(s);
}

// The result points into the map, whose nodes stay put when it grows; it holds until EndFrame
// drops the entry or another label with the same key replaces it.
const TextCache::Block* TextCache::Get(std::string_view font, std::string_view text, int pixelSize,
                                       int wrapWidth, TextAlign align, bool richText) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    Font* f = OpenFont(font);
    if (!f) return nullptr;
    const std::uint64_t key = KeyOf(font, text, pixelSize, wrapWidth, align, richText);
    auto [it, fresh] = _blocks.try_emplace(key);
    Entry& e = it->second;
    e.lastUsed = _frame;
    // Different labels can share a hash, so the inputs themselves are compared; on a clash the
    // newer label takes over the entry.
    const bool same = !fresh && e.text == text && e.font == font && e.pixelSize == pixelSize &&
                      e.wrapWidth == wrapWidth && e.align == align && e.richText == richText;
    if (!same) {
        e.font = font;
        e.text = text;
        e.pixelSize = pixelSize;
        e.wrapWidth = wrapWidth;
        e.align = align;
        e.richText = richText;
        Render(e, *f);
    }
    return e.block.texture ? &e.block : nullptr;
}

std::size_t TextCache::BlockBytes() const {
    std::size_t n = 0;
    for (const auto& [key, e] : _blocks)
        if (e.block.texture)
            n += static_cast<std::size_t>(e.block.width) * static_cast<std::size_t>(e.block.height) * 4;
    return n;
}

std::size_t TextCache::OpenFontCount() const {
    std::size_t n = 0;
    for (const auto& [name, f] : _fonts)
        if (f && f->font) ++n;
    return n;
}

void TextCache::EndFrame() {
    ++_frame;
    const bool full = _blocks.size() > kManyBlocks;
    // Below the limit the sweep runs every 60th frame, so an unused block goes 601 to 660 frames
    // after its last use. When full it runs every frame, and a block last used in frame 10 goes
    // when the count reaches 13.
    if (!full && _frame % 60 != 0) return;
    const long idle = full ? kIdleFramesWhenFull : kIdleFrames;
    for (auto it = _blocks.begin(); it != _blocks.end();) {
        if (_frame - it->second.lastUsed > idle) {
            Free(it->second);
            it = _blocks.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Platform::Sdl
