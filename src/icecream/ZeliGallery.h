#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Platform {
class Button;
class Image;
class Node;
}  // namespace Platform

namespace Tiko::IceCream {

/// The menu's gallery: the child's ice creams as a row of framed pictures, newest first, a few at a
/// time with arrows for more; a tap on one shows it large, a tap on the large one puts it back. The
/// pictures come from the album in the data folder each time it opens; nothing is sent anywhere.
class ZeliGallery : public Platform::Component {
  public:
    // --- configured
    /// Shown while the gallery is open.
    Platform::Node* panel = nullptr;
    /// The frames' pictures, left to right: newest first.
    std::vector<Platform::Image*> pictures;
    /// Shown instead of the frames while nothing has been kept yet.
    Platform::Node* empty = nullptr;
    Platform::Button* btnPrev = nullptr;
    Platform::Button* btnNext = nullptr;
    Platform::Button* btnClose = nullptr;
    /// The one picture shown large, and its image.
    Platform::Node* largeView = nullptr;
    Platform::Image* imgLarge = nullptr;
    std::string sfxOpen = "pop";
    std::string sfxTap = "tap";

    /// Reads the album and shows its newest pictures.
    void Open();
    void Close();
    /// Pages by delta pages (clamped).
    void Turn(int delta);
    /// The picture in frame slot, large; nothing for an empty frame.
    void ShowLarge(int slot);
    void HideLarge();

    bool IsOpen() const;
    bool IsLarge() const;
    int PageIndex() const { return _page; }
    int PageCount() const;
    /// The pictures the album gave when it opened, newest first.
    const std::vector<std::filesystem::path>& Files() const { return _files; }
    /// What each frame shows now (none for an empty frame).
    const std::vector<std::shared_ptr<const Platform::Sprite>>& Shown() const { return _shown; }

  protected:
    void Started() override;

  private:
    void ShowPage();
    void Play(const std::string& sfx) const;

    std::vector<std::filesystem::path> _files;
    std::vector<std::shared_ptr<const Platform::Sprite>> _shown;
    std::shared_ptr<const Platform::Sprite> _large;
    int _page = 0;
};

}  // namespace Tiko::IceCream
