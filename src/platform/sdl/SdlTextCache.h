#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/Graphic.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform::Sdl {

/// Labels drawn by the font library, kept as textures so a label that does not change costs one
/// lookup a frame. Glyphs are rendered white and tinted when drawn, so fading or recolouring a label
/// never renders it again. Fonts are opened once per file; a missing font is reported once and then
/// draws nothing.
class TextCache {
  public:
    explicit TextCache(SDL_Renderer* renderer);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
    };

    /// The rendered block of text for a font resource ("fonts/andika") at a pixel size, wrapped at
    /// wrapWidth pixels (0: only at line breaks); nullptr when there is nothing to draw.
    const Block* Get(std::string_view font, std::string_view text, int pixelSize, int wrapWidth,
                     TextAlign align, bool richText);
    /// Called once a frame: drops blocks nobody asked for in a while.
    void EndFrame();
    std::size_t Size() const { return _blocks.size(); }
    /// Bytes of pixels held by the rendered blocks (four a pixel).
    std::size_t BlockBytes() const;
    /// Fonts open now. The font library reads their files from disk as it needs them.
    std::size_t OpenFontCount() const;

  private:
    struct Entry {
        Block block;
        std::string font;
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        TextAlign align = TextAlign::Center;
        bool richText = false;
        long lastUsed = 0;
    };
    struct Font;
    Font* OpenFont(std::string_view font);
    void Render(Entry& e, Font& font);
    void Free(Entry& e);

    SDL_Renderer* _renderer;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> _fonts;
    std::unordered_map<std::uint64_t, Entry> _blocks;
    long _frame = 0;
    bool _ttfReady = false;
};

/// The visible characters of a label: with richText, the markup the dialogue uses (<b>, <i>,
/// <color=…>, <size=…> and their closing tags) is removed; anything else that looks like a tag is
/// kept as typed.
std::string StripRichText(std::string_view text);

}  // namespace Platform::Sdl
