/*
 * Decodes PNG files into rows of B, G, R, A bytes and encodes surfaces as PNG, to a file or a byte
 * buffer. The reader's constructor opens and checks the file, Row then hands out the pixels, and
 * LoadPng copies them row by row into a surface. In the libpng build a fault jumps out of the
 * library and leaves its text in a Fault, which becomes the error reported; both SavePng overloads
 * share one encoder there and differ only in where the bytes go. The Emscripten build offers the
 * same interface through SDL_image.
 */
#include "platform/sdl/SdlPng.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include <png.h>

#include <csetjmp>
#endif

namespace Platform::Sdl {

#ifndef __EMSCRIPTEN__
namespace {

// The library reports a fault by jumping back to the setjmp of the call that met it. The functions
// holding a setjmp keep only plain values, so that no destructor is skipped.
struct Fault {
    char message[128] = "";
};

// libpng requires that this handler never return. The text is copied, cut to 127 characters,
// because the jump abandons the stack frames it may live in.
void OnError(png_structp png, png_const_charp message) {
    auto* fault = static_cast<Fault*>(png_get_error_ptr(png));
    std::snprintf(fault->message, sizeof fault->message, "%s", message ? message : "damaged PNG");
    png_longjmp(png, 1);
}

// Replaces libpng's default, which prints to stderr; decoding carries on after a warning.
void OnWarning(png_structp, png_const_charp) {}

}  // namespace

// libpng keeps the address of fault, so this must stay in one place for as long as png exists.
struct PngReader::Library {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    Fault fault;
    int passes = 1;
};

// An early return leaves _ok false and whatever was opened so far to the destructor, which copes
// with any of the three handles being null.
PngReader::PngReader(const std::filesystem::path& file) : _png(std::make_unique<Library>()) {
    _png->file = std::fopen(file.c_str(), "rb");
    if (!_png->file) {
        _error = "cannot open the file";
        return;
    }
    std::uint8_t signature[8];
    if (std::fread(signature, 1, sizeof signature, _png->file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        _error = "not a PNG file";
        return;
    }
    _png->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &_png->fault, OnError, OnWarning);
    if (_png->png) _png->info = png_create_info_struct(_png->png);
    // info stays null when either of the two creations failed, so one test covers both.
    if (!_png->info) {
        _error = "out of memory";
        return;
    }
    // The signature has already been read from the file; without this libpng would look for it
    // again in the bytes that follow.
    png_set_sig_bytes(_png->png, sizeof signature);
    if (!Open()) {
        // The pointer leads into _png, so the message lives only as long as the reader.
        _error = _png->fault.message;
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(_width) * 4;
    // Interlaced passes each fill in scattered pixels, so no row is complete until the last pass
    // and the whole picture has to be held. At 100 x 50 that is 20000 bytes against 400 for a
    // single row.
    if (_interlaced)
        _whole.resize(bytes * static_cast<std::size_t>(_height));
    else
        _row.resize(bytes);
    _ok = !_interlaced || ReadWhole();
    if (!_ok) _error = _png->fault.message;
}

PngReader::~PngReader() {
    if (_png->png) png_destroy_read_struct(&_png->png, _png->info ? &_png->info : nullptr, nullptr);
    if (_png->file) std::fclose(_png->file);
}

bool PngReader::Open() {
    png_structp png = _png->png;
    png_infop info = _png->info;
    // A jump target is dead once the function that set it returns, so Open, ReadNext and ReadWhole
    // each set their own before calling into libpng.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, _png->file);
    // Pictures wider or taller than this are refused before anything is allocated for them.
    png_set_user_limits(png, 16384, 16384);
#ifdef PNG_IGNORE_ADLER32
    // Every chunk's own checksum is still checked, which catches a damaged file; the compressed
    // stream's second checksum only costs time (a twentieth of the launch).
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    // Whatever the file stores becomes 8-bit B, G, R, A: palettes and low-bit grey expanded, a
    // transparent colour made an alpha channel, 16 bits cut to 8, opaque files given full alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // Gives 7 for an interlaced file and 1 otherwise. Like the conversions above, it must come
    // before png_read_update_info, which works out the final row layout.
    _png->passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The buffers are sized at four bytes a pixel, and a longer row would be written past their
    // end. png_error jumps to the setjmp above, so Open returns false.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(w) * 4)
        png_error(png, "unexpected row layout");
    _width = static_cast<int>(w);
    _height = static_cast<int>(h);
    _interlaced = _png->passes > 1;
    return true;
}

bool PngReader::ReadNext() {
    png_structp png = _png->png;
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_row(png, _row.data(), nullptr);
    return true;
}

bool PngReader::ReadWhole() {
    png_structp png = _png->png;
    if (setjmp(png_jmpbuf(png))) return false;
    const std::size_t stride = static_cast<std::size_t>(_width) * 4;
    // Each pass goes over the same buffer again, because libpng merges the new pixels into what
    // earlier passes left there.
    for (int pass = 0; pass < _png->passes; ++pass)
        for (int y = 0; y < _height; ++y) png_read_row(png, _whole.data() + stride * y, nullptr);
    return true;
}

const std::uint8_t* PngReader::Row(int y) {
    if (!_ok || y < 0 || y >= _height) return nullptr;
    if (_interlaced) return _whole.data() + static_cast<std::size_t>(_width) * 4 * y;
    // _row holds row _next - 1. After Row(5), _next is 6: Row(5) returns the same bytes, Row(4)
    // gives nullptr, and Row(8) decodes 6, 7 and 8 and keeps only 8. Interlaced pictures have
    // returned above and can be read in any order.
    if (y < _next - 1) return nullptr;
    while (_next <= y) {
        if (!ReadNext()) {
            // A fault is final: the stream can't be resumed, so later calls stop at the first
            // test.
            _ok = false;
            _error = _png->fault.message;
            return nullptr;
        }
        ++_next;
    }
    return _row.data();
}

#else
// The browser build has no libpng of its own: its image library's decoder stands behind the same rows.
struct PngReader::Library {
    SDL_Surface* picture = nullptr;
};

PngReader::PngReader(const std::filesystem::path& file) : _png(std::make_unique<Library>()) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    // BGRA32 means that byte order in memory on any machine, matching the libpng rows. The
    // conversion is a new surface, so the loaded one is freed whether or not it succeeded.
    if (loaded) _png->picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_BGRA32, 0);
    if (loaded) SDL_FreeSurface(loaded);
    if (!_png->picture) {
        _error = "cannot read the picture";
        return;
    }
    _width = _png->picture->w;
    _height = _png->picture->h;
    _ok = true;
}

PngReader::~PngReader() {
    if (_png->picture) SDL_FreeSurface(_png->picture);
}

const std::uint8_t* PngReader::Row(int y) {
    if (!_ok || y < 0 || y >= _height) return nullptr;
    return static_cast<const std::uint8_t*>(_png->picture->pixels) +
           static_cast<std::ptrdiff_t>(y) * _png->picture->pitch;
}
#endif

SDL_Surface* LoadPng(const std::filesystem::path& file) {
    PngReader reader(file);
    if (!reader.Ok()) {
        // SDL_SetError formats the text into its own buffer, so it outlasts the reader that owns
        // the message.
        SDL_SetError("%s: %s", file.c_str(), reader.Error());
        return nullptr;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, reader.Width(), reader.Height(), 32, SDL_PIXELFORMAT_BGRA32);
    if (!s) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        const std::uint8_t* row = reader.Row(y);
        if (!row) {
            SDL_SetError("%s: %s", file.c_str(), reader.Error());
            SDL_FreeSurface(s);
            return nullptr;
        }
        // Copied a row at a time because the surface's pitch may be larger than its width times
        // four.
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, row,
                    static_cast<std::size_t>(s->w) * 4);
    }
    return s;
}

#ifndef __EMSCRIPTEN__
namespace {

// Where the encoder's output goes: one of file and bytes is set, and WriteBytes looks at bytes
// first.
struct Writer {
    std::FILE* file = nullptr;
    std::vector<std::uint8_t>* bytes = nullptr;
    Fault fault;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* w = static_cast<Writer*>(png_get_io_ptr(png));
    if (w->bytes) {
        w->bytes->insert(w->bytes->end(), data, data + size);
    } else if (std::fwrite(data, 1, size, w->file) != size) {
        // Jumps to the setjmp in WriteRows, so a full disk ends the encoding at once.
        png_error(png, "cannot write the file");
    }
}

void FlushBytes(png_structp png) {
    auto* w = static_cast<Writer*>(png_get_io_ptr(png));
    if (w->file) std::fflush(w->file);
}

// Writes rows of R, G, B (and A) bytes; only plain values live here (see Fault).
bool WriteRows(png_structp png, png_infop info, Writer& writer, const SDL_Surface& s, bool alpha) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &writer, WriteBytes, FlushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.w), static_cast<png_uint_32>(s.h), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < s.h; ++y)
        png_write_row(png, static_cast<png_const_bytep>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch);
    png_write_end(png, nullptr);
    return true;
}

bool Save(SDL_Surface& surface, Writer& writer) {
    const bool alpha = surface.format->Amask != 0 || SDL_ISPIXELFORMAT_ALPHA(surface.format->format);
    // Both formats already have the byte order PNG stores, so libpng needs no conversion when
    // writing.
    SDL_Surface* rows =
        SDL_ConvertSurfaceFormat(&surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
    if (!rows) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer.fault, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr;
    if (ok) {
        SDL_LockSurface(rows);
        // A fault jumps no further than WriteRows, which returns false, so the unlock and the
        // clean-up below run either way.
        ok = WriteRows(png, info, writer, *rows, alpha);
        SDL_UnlockSurface(rows);
        if (!ok) SDL_SetError("PNG: %s", writer.fault.message);
    } else {
        SDL_SetError("PNG: out of memory");
    }
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    SDL_FreeSurface(rows);
    return ok;
}

}  // namespace

bool SavePng(SDL_Surface& surface, const std::filesystem::path& file) {
    Writer writer;
    writer.file = std::fopen(file.c_str(), "wb");
    if (!writer.file) {
        SDL_SetError("cannot open %s for writing", file.c_str());
        return false;
    }
    bool ok = Save(surface, writer);
    // fclose stands first so that the file is closed even after a failed encode. Its result counts
    // too, since buffered bytes may only reach the disk here.
    ok = std::fclose(writer.file) == 0 && ok;
    if (!ok) std::remove(file.c_str());
    return ok;
}

// Appends to what bytes already holds; after a failure, part of a PNG may be left at its end.
bool SavePng(SDL_Surface& surface, std::vector<std::uint8_t>& bytes) {
    Writer writer;
    writer.bytes = &bytes;
    return Save(surface, writer);
}

#else
bool SavePng(SDL_Surface& surface, const std::filesystem::path& file) {
    return IMG_SavePNG(&surface, file.c_str()) == 0;
}

bool SavePng(SDL_Surface& surface, std::vector<std::uint8_t>& bytes) {
    // A stream into the growing buffer, written straight through.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        const auto n =
            static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
        // The buffer only grows, so its end is the one position there is. With 100 bytes written,
        // seeking to 100 from the start, or by 0 from the current position or the end, gives 100;
        // anything else gives -1.
        return whence == RW_SEEK_SET && offset == n ? n : (whence != RW_SEEK_SET && offset == 0 ? n : -1);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* from = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), from, from + size * count);
        // SDL expects the number of items written, not of bytes.
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    // The 1 makes SDL_image close the stream, which runs the close function above and frees rw.
    return IMG_SavePNG_RW(&surface, rw, 1) == 0;
}
#endif

}  // namespace Platform::Sdl
