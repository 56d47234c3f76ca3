/*
 * Serves a picture from its kept file when that still decodes, and otherwise fetches, re-encodes
 * and stores it. Download is a coroutine: it settles the path, tries the file, then suspends until
 * the request is done. The downloader may be destroyed during that wait or inside a callback, so
 * the routine watches a weak reference to _alive before touching members again.
 */
#include "core/ImageDownloader.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/Print.h"
#include "core/WebRequestExt.h"
#include "platform/App.h"
#include "platform/io/ImageDecoder.h"
#include "platform/io/Storage.h"
#include "platform/net/Web.h"
#include "platform/net/WebUrl.h"

namespace Velto {
namespace {

namespace fs = std::filesystem;

// Nothing we keep is larger than a download may be; a bigger file is not ours to read whole.
constexpr std::uintmax_t kMaxKeptBytes = std::uintmax_t{32} << 20;

std::optional<std::vector<std::uint8_t>> ReadAll(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // Checking the size before reading bounds the allocation below; a file of exactly 32 MiB still
    // passes.
    if (ec || size > kMaxKeptBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

// Through a temporary file of its own, so a crash never leaves half a picture under the real name and a
// link planted in the folder is never written through.
bool WriteAll(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::string why;
    return Platform::ReplaceFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), why);
}

// Null when the file cannot be read or is too large; Download takes null as a reason to fetch
// again.
ImageDownloader::Picture ReadKept(const fs::path& path) {
    auto bytes = ReadAll(path);
    if (!bytes) return nullptr;
    return Platform::GetImageDecoder().Decode(*bytes, path.stem().string());
}

}  // namespace

// Dropping everything up to the last separator of either kind keeps the result directly inside the
// data directory: "a/b\c.png" gives "c.png", while "pics/" leaves an empty part and gives none.
std::optional<fs::path> ImageDownloader::LocalPath(std::string_view filename) {
    const auto cut = filename.find_last_of("/\\");
    const std::string_view name = cut == std::string_view::npos ? filename : filename.substr(cut + 1);
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return std::nullopt;
    const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes of non-ASCII UTF-8 text are negative and would fail the <
        // 0x20 test without this cast.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F || c == ':';
    });
    if (!plain) return std::nullopt;
    return Platform::PersistentDataPath() / fs::path(std::string(name));
}

// The strings and callbacks are taken by value because they must live in the coroutine's frame
// across the suspension.
Platform::Routine ImageDownloader::Download(std::string url, std::string filename, Result result,
                                            IfExists ifExists) {
    const std::weak_ptr<int> alive = _alive;
    const auto path = LocalPath(filename);
    if (!path) {
        Print::Log("download error: invalid file name, url " + Platform::WebUrl::ForLog(url));
        if (result) result(DownloadResponse<Picture>::Failure("Invalid file name"));
        co_return;
    }

    std::error_code ec;
    if (fs::exists(*path, ec)) {
        if (Picture kept = ReadKept(*path)) {
            if (ifExists) ifExists(std::move(kept));
            co_return;
        }
        // Not a picture any more (torn or tampered with): fetch a good one.
        fs::remove(*path, ec);
    }

    Platform::App* app = Platform::App::Current();
    if (!app) {
        if (result) result(DownloadResponse<Picture>::Failure("No web service"));
        co_return;
    }
    // Raised after the early exits, so a kept file or a refused name leaves the flag alone.
    Downloading = true;
    const std::unique_ptr<Platform::WebRequest> request = app->Web().Get(url, Platform::WebContent::Picture);
    co_await Platform::WaitUntil{[r = request.get()] { return r->IsDone(); }};
    // The downloader is gone: neither its flag nor the caller's callback may be touched.
    if (alive.expired()) co_return;

    if (WebRequestExt::HasErrors(*request, true)) {
        Print::Log("download error: " + request->Error() + ", url " + Platform::WebUrl::ForLog(url));
        if (result) result(DownloadResponse<Picture>(nullptr, request.get()));
    } else {
        const auto format = filename.find("png") != std::string::npos ? Platform::ImageFormat::Png
                                                                      : Platform::ImageFormat::Jpeg;
        const auto bytes = Platform::GetImageDecoder().Encode(request->Bytes(), format);
        // Failing to keep the file costs just a later fetch; the caller still receives the
        // picture.
        if (!bytes || !WriteAll(*path, *bytes))
            Print::Warn("could not keep the picture from " + Platform::WebUrl::ForLog(url));
        if (result) result(DownloadResponse<Picture>(request->Picture(), request.get()));
    }
    // The result callback may itself have destroyed the downloader, hence the second check.
    if (!alive.expired()) Downloading = false;
}

}  // namespace Velto
