#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace Platform::Sdl {

/// A PNG file read a row at a time, each row as B, G, R, A bytes whatever the file stores (palette,
/// grey, 16 bits a channel, with or without alpha), so a picture can be reduced while it decodes and
/// never held at its own size. Read through the PNG library directly: the general image library
/// would map a dozen decoders the game never uses.
class PngReader {
  public:
    explicit PngReader(const std::filesystem::path& file);
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader();

    /// False when the file is missing or not a PNG; then Error says why.
    bool Ok() const { return _ok; }
    const char* Error() const { return _error; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Row y, 4 x Width() bytes, valid until the next call. Rows are read in order: y may repeat the
    /// last row or move forward, never back. nullptr when the file is damaged there.
    const std::uint8_t* Row(int y);

  private:
    struct Library;
    bool Open();
    bool ReadNext();
    bool ReadWhole();

    std::unique_ptr<Library> _png;
    bool _ok = false;
    const char* _error = "";
    int _width = 0;
    int _height = 0;
    int _next = 0;  // the row the next read returns
    bool _interlaced = false;
    std::vector<std::uint8_t> _row;
    std::vector<std::uint8_t> _whole;  // interlaced files only: the whole picture
};

/// The PNG file as a BGRA32 surface; nullptr, with SDL's error set, when it can't be read.
SDL_Surface* LoadPng(const std::filesystem::path& file);

/// The surface as a PNG file (RGB when it has no alpha channel, else RGBA); false, with SDL's error
/// set, when it can't be written.
bool SavePng(SDL_Surface& surface, const std::filesystem::path& file);
/// The same into bytes in memory.
bool SavePng(SDL_Surface& surface, std::vector<std::uint8_t>& bytes);

}  // namespace Platform::Sdl
