#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/DownloadResponse.h"
#include "platform/base/Routine.h"
#include "platform/render/Sprite.h"

namespace Velto {

/// Fetches a picture once and keeps it as a file in the persistent data directory; later calls are
/// served from that file without going online.
class ImageDownloader {
  public:
    using Picture = std::shared_ptr<const Platform::Sprite>;
    using Result = std::function<void(DownloadResponse<Picture>)>;
    using IfExists = std::function<void(Picture)>;

    ImageDownloader() = default;
    ImageDownloader(const ImageDownloader&) = delete;
    ImageDownloader& operator=(const ImageDownloader&) = delete;

    bool Downloading = false;

    /// A routine for a RoutineRunner. With a kept file, only `ifExists` is called (when given);
    /// otherwise the picture is fetched, kept (as PNG when `filename` mentions "png", else JPEG) and
    /// handed to `result`. A kept file that no longer reads as a picture is fetched again. A file name
    /// with no usable last part is refused through `result` without going online.
    Platform::Routine Download(std::string url, std::string filename, Result result, IfExists ifExists = {});

    /// Where a picture named `filename` is kept: the data directory and the part of the name after its
    /// last separator; none when that part is empty, "." or "..", or holds control characters.
    static std::optional<std::filesystem::path> LocalPath(std::string_view filename);

  private:
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Velto
