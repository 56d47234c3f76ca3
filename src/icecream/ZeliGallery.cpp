/*
 * Shows the saved pictures page by page in a fixed set of frames, with one of them enlarged on
 * request. Open takes a fresh file list from the album, ShowPage loads the sprites for the current
 * page into _shown, and ShowLarge reuses a sprite from there. Close lets go of the sprites again.
 */
#include "icecream/ZeliGallery.h"

#include <algorithm>

#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "core/VEngine.h"
#include "icecream/ZeliGalleryAlbum.h"
#include "platform/io/Resources.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace Tiko::IceCream {

void ZeliGallery::Started() {
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (auto* button = pictures[i] ? pictures[i]->GetNode().GetComponent<Platform::Button>() : nullptr)
            button->OnClick += [this, i] { ShowLarge(static_cast<int>(i)); };
    if (VELTO_CONFIGURED(btnPrev)) btnPrev->OnClick += [this] { Turn(-1); };
    if (VELTO_CONFIGURED(btnNext)) btnNext->OnClick += [this] { Turn(1); };
    // The one close button steps back a level at a time: from the large picture to the frames,
    // then out of the gallery.
    if (VELTO_CONFIGURED(btnClose)) btnClose->OnClick += [this] { IsLarge() ? HideLarge() : Close(); };
    if (imgLarge)
        if (auto* button = imgLarge->GetNode().GetComponent<Platform::Button>())
            button->OnClick += [this] { HideLarge(); };
}

bool ZeliGallery::IsOpen() const {
    return panel && panel->ActiveSelf();
}

bool ZeliGallery::IsLarge() const {
    return largeView && largeView->ActiveSelf();
}

int ZeliGallery::PageCount() const {
    // At least 1, so that a gallery without frames does not divide by zero.
    const int per = std::max<int>(1, static_cast<int>(pictures.size()));
    // Rounds up: 9 files in 4 frames give (9 + 3) / 4 = 3 pages. An empty album still has one
    // page, which keeps the range in Turn valid.
    return std::max(1, (static_cast<int>(_files.size()) + per - 1) / per);
}

void ZeliGallery::Open() {
    // Read afresh: a picture kept in the game just now is the first.
    _files = ZeliGalleryAlbum::OfDataFolder().Pictures();
    // Reset before ShowPage, because the new list may have fewer pages than the last one.
    _page = 0;
    if (VELTO_CONFIGURED(panel)) panel->SetActive(true);
    if (VELTO_CONFIGURED(largeView)) largeView->SetActive(false);
    ShowPage();
    Play(sfxOpen);
}

void ZeliGallery::Close() {
    Play(sfxTap);
    // Also drops _large, which would otherwise keep its sprite alive past the unloading below.
    HideLarge();
    if (VELTO_CONFIGURED(panel)) panel->SetActive(false);
    // The pictures hold their pixels only while they are looked at.
    _shown.assign(_shown.size(), nullptr);
    for (Platform::Image* image : pictures)
        if (image) image->sprite = nullptr;
    // Comes last, once _large, _shown and the images have all given up their references.
    Platform::Resources::UnloadUnused();
}

void ZeliGallery::Turn(int delta) {
    const int page = std::clamp(_page + delta, 0, PageCount() - 1);
    // At either end the clamped page equals the current one, so there is neither a sound nor a
    // reload.
    if (page == _page) return;
    Play(sfxTap);
    _page = page;
    ShowPage();
}

void ZeliGallery::ShowPage() {
    // Index of the file in the leftmost frame: page 2 with 4 frames starts at file 8.
    const std::size_t first = static_cast<std::size_t>(_page) * pictures.size();
    // Slots past the last file stay null, which hides their frames below and makes ShowLarge
    // ignore them.
    _shown.assign(pictures.size(), nullptr);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Platform::Image* image = pictures[i];
        if (!image) continue;
        const std::size_t at = first + i;
        if (at < _files.size())
            _shown[i] =
                Platform::Resources::LoadSpriteFile(_files[at], "gallery/" + _files[at].stem().string());
        image->sprite = _shown[i];
        // The frame hangs only where there is a picture to put in it.
        if (Platform::Node* frame = image->GetNode().Parent()) frame->SetActive(_shown[i] != nullptr);
    }
    if (VELTO_CONFIGURED(empty)) empty->SetActive(_files.empty());
    if (VELTO_CONFIGURED(btnPrev)) btnPrev->GetNode().SetActive(_page > 0);
    if (VELTO_CONFIGURED(btnNext)) btnNext->GetNode().SetActive(_page + 1 < PageCount());
}

void ZeliGallery::ShowLarge(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= _shown.size() ||
        !_shown[static_cast<std::size_t>(slot)])
        return;
    Play(sfxOpen);
    _large = _shown[static_cast<std::size_t>(slot)];
    if (VELTO_CONFIGURED(imgLarge)) imgLarge->sprite = _large;
    if (VELTO_CONFIGURED(largeView)) largeView->SetActive(true);
}

void ZeliGallery::HideLarge() {
    if (VELTO_CONFIGURED(largeView)) largeView->SetActive(false);
    if (VELTO_CONFIGURED(imgLarge)) imgLarge->sprite = nullptr;
    _large = nullptr;
}

void ZeliGallery::Play(const std::string& sfx) const {
    if (sfx.empty()) return;
    if (Velto::VEngine* engine = Velto::VEngine::Instance())
        if (auto* player = Velto::VCoreExt::GetSfxManager(*engine)) player->PlaySound(sfx);
}

}  // namespace Tiko::IceCream
