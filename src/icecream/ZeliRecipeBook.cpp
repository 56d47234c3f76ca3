/*
 * Shows the recipe catalogue in pages of reusable rows, fading in and out. StartSystem has to run
 * first, since it fetches the systems the rest relies on and hides the node. Show(true) goes
 * through Refresh to RenderPage, which takes the page's entries from GetRecipeFrom and fills the
 * row items; Prev and Next just move _curPage and render again. Ids of new recipes gather in
 * _seenIds as pages are rendered and reach the recipe system when Show(false) closes the book.
 * While _twShow holds a tween, UpdateSystem advances it and Show does nothing.
 */
#include "icecream/ZeliRecipeBook.h"

#include <algorithm>
#include <utility>

#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "core/Configured.h"
#include "core/Print.h"
#include "core/VDeviceTypeChecker.h"
#include "core/VEngine.h"
#include "food/recipes/TikoFoodRecipeSystem.h"
#include "icecream/Constants.h"
#include "icecream/ZeliHudHelp.h"
#include "icecream/ZeliLocalNames.h"
#include "icecream/ZeliRecipeBookItem.h"
#include "locale/TikoLocaleText.h"
#include "locale/VLocaleSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"

namespace Tiko::IceCream {

void ZeliRecipeBook::InitSystem() {}

void ZeliRecipeBook::StartSystem(Velto::VEngine& gameEngine) {
    _recipeSys = gameEngine.GetSystem<Tiko::Food::TikoFoodRecipeSystem>(true);
    _localeSys = gameEngine.GetSystem<Velto::VLocaleSystem>(true);
    _sfx = Velto::VCoreExt::GetSfxManager(gameEngine);

    GetNode().SetActive(false);

    if (helpPanel) {
        helpPanel->Init(gameEngine);
        _helpHide = helpPanel->OnHide += [this] {
            PlaySound(sfxHide);
            // Brings back the content that ShowHelp hid.
            if (VELTO_CONFIGURED(bookGroup)) bookGroup->SetActive(true);
        };
        _helpChangePage = helpPanel->OnChangePage += [this](int) { PlaySound(sfxShow); };
    }

    _localeTexts = GetNode().GetComponentsInChildren<Tiko::TikoLocaleText>(true);
    for (Tiko::TikoLocaleText* label : _localeTexts) label->InitLocaleText(_localeSys);

    // A tablet is relatively taller than the reference layout: fit its width instead of its height,
    // so the whole book stays on screen (what an "expand" match does on such a screen).
    if (Velto::VDeviceTypeChecker::GetDeviceType() == Velto::VDeviceType::Tablet) {
        if (auto* scaler = GetComponent<Platform::CanvasScaler>()) {
            const float w = static_cast<float>(Platform::Screen::Width());
            const float h = static_cast<float>(Platform::Screen::Height());
            const Platform::Vec2 ref = scaler->referenceResolution;
            // 0 matches the width, 1 the height. A 2048x1536 screen has the ratio 1.33; against a
            // 1920x1080 reference (1.78) it is narrower, so the width decides. A zero height on
            // either side skips the division and falls back to the height.
            scaler->matchWidthOrHeight = (h > 0 && ref.y > 0 && w / h < ref.x / ref.y) ? 0.0f : 1.0f;
        }
    }
}

void ZeliRecipeBook::UpdateSystem(float dt) {
    if (_twShow) _twShow->Run(dt);
}

void ZeliRecipeBook::Show(bool flag, std::function<void()> onDone) {
    // A call during a fade is dropped whole: its onDone never runs.
    if (IsAnimating()) return;
    if (flag) {
        Refresh();
        GetNode().SetActive(true);
    } else {
        // Sent as the fade-out starts. The rows are not rendered again here, so their highlights
        // stay put while the book fades.
        if (_recipeSys) _recipeSys->UnNewRecipes(_seenIds);
        _seenIds.clear();
        PlaySound(sfxHide);
    }
    // The first update is already one step in: start from the resting look.
    if (VELTO_CONFIGURED(canvasGroup)) canvasGroup->alpha = flag ? 0.0f : 1.0f;

    using namespace Velto::Tween;
    _twShow.emplace(Timing(durationShow, Easing::Linear), 0.0f, 1.0f);
    _twShow->OnLerp += [this, flag](float t) {
        if (VELTO_CONFIGURED(canvasGroup)) canvasGroup->alpha = flag ? t : 1.0f - t;
    };
    _twShow->OnDone += [this, flag, onDone = std::move(onDone)]() mutable {
        // Moved into a local first because reset() destroys the tween this handler is attached to.
        // With _twShow already empty when done runs, IsAnimating() is false and the callback may
        // call Show again.
        auto done = std::move(onDone);
        GetNode().SetActive(flag);
        _twShow.reset();
        if (done) done();
    };
    _twShow->Start();
}

void ZeliRecipeBook::Prev() {
    if (_curPage <= 0) return;
    PlaySound(std::string(Constants::SfxTap));
    --_curPage;
    RenderPage();
}

void ZeliRecipeBook::Next() {
    // "Differs from the last page" alone would page on forever through an empty catalogue.
    if (_curPage + 1 >= MaxPage()) return;
    PlaySound(std::string(Constants::SfxTap));
    ++_curPage;
    RenderPage();
}

void ZeliRecipeBook::ShowHelp() {
    VELTO_REQUIRE(helpPanel);
    PlaySound(sfxShow);
    if (VELTO_CONFIGURED(bookGroup)) bookGroup->SetActive(false);
    helpPanel->Show(true);
}

void ZeliRecipeBook::Refresh() {
    // The list is held until the next Refresh, so page count and indexes stay stable while the
    // reader turns pages.
    _recipes =
        _recipeSys ? _recipeSys->GetAllProgressRecipes() : std::vector<Tiko::Food::TikoRecipeInfoModel>{};
    _curPage = 0;
    RenderPage();
}

int ZeliRecipeBook::MaxPage() const {
    if (maxItemPerPage <= 0) return 0;
    const int count = static_cast<int>(_recipes.size());
    // Integer division rounded up: 12 recipes at 5 per page give 16 / 5 = 3 pages, 10 give 14 / 5
    // = 2, and none give 4 / 5 = 0.
    return (count + maxItemPerPage - 1) / maxItemPerPage;
}

std::vector<Tiko::Food::TikoRecipeInfoModel> ZeliRecipeBook::GetRecipeFrom(int page, int count) {
    std::vector<Tiko::Food::TikoRecipeInfoModel> entries;
    const int total = static_cast<int>(_recipes.size());
    const int first = page * count;
    if (count <= 0 || first < 0 || first >= total) return entries;
    // The last page may be short: with 12 recipes, page 2 of 5 starts at 10 and stops at min(12,
    // 15) = 12, giving two entries.
    const int last = std::min(total, first + count);
    for (int i = first; i < last; ++i) {
        const auto& entry = _recipes[static_cast<std::size_t>(i)];
        // Turning back to a page fetches its entries again, so the search keeps each id in the
        // list once.
        if (entry.IsNew() && std::find(_seenIds.begin(), _seenIds.end(), entry.Id()) == _seenIds.end())
            _seenIds.push_back(entry.Id());
        entries.push_back(entry);
    }
    return entries;
}

void ZeliRecipeBook::RenderPage() {
    for (ZeliRecipeBookItem* item : _items) item->GetNode().SetActive(false);

    // An empty catalogue still reads as one (empty) page.
    if (txtProgress)
        txtProgress->text = std::to_string(_curPage + 1) + "/" + std::to_string(std::max(MaxPage(), 1));
    if (nodeEmpty) nodeEmpty->SetActive(_recipes.empty());

    // Fetching also records the new entries as seen, so call this for pages that are really
    // displayed.
    const auto entries = GetRecipeFrom(_curPage, maxItemPerPage);
    if (_items.size() < entries.size()) {
        Velto::Print::Info("recipe book:", entries.size(), "entries,", entries.size() - _items.size(),
                           "rows missing");
        // Rows are kept and reused, so copies are made just for the shortfall. Without a parent or
        // template, or when a copy lacks the row component, the loop ends and the page makes do
        // with the rows it has.
        while (_items.size() < entries.size() && parentItem && templateItem) {
            Platform::Node& node = templateItem.Instantiate(*parentItem);
            auto* item = node.GetComponent<ZeliRecipeBookItem>();
            if (!item) {
                Platform::Node::Destroy(&node);
                break;
            }
            item->InitItem(*this);
            _items.push_back(item);
        }
    }

    float y = itemStartY;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        ZeliRecipeBookItem* item = _items[i];
        const bool shown = i < entries.size();
        if (shown) {
            const auto& entry = entries[i];
            std::vector<IconModel> icons;
            icons.reserve(entry.Ingreds.size());
            for (const auto& ingred : entry.Ingreds) {
                // An ingredient missing from the catalogue has no id and so no picture.
                auto sprite = ingred.id.empty()
                                  ? nullptr
                                  : _resourceCache.CombinePathAndLoad(prefixResourceIngreds, ingred.id);
                // Added even when the sprite is null, so that every ingredient keeps its name and
                // its place in the row.
                icons.push_back(
                    {std::move(sprite), ZeliLocalNames::Ingred(_localeSys, ingred.id, ingred.name)});
            }
            item->SetData(ZeliLocalNames::Recipe(_localeSys, entry.Id(), entry.RecipeName), icons,
                          entry.IsNew(), entry.IsUnlocked(), y);
        }
        item->GetNode().SetActive(shown);
        // Rows stack downward: from 180, with rows 60 high and a gap of 5, they sit at 180, 115
        // and 50. Hidden rows come after the shown ones, so their share of y moves nothing
        // visible.
        y -= item->Height() + itemSpacing;
    }
}

void ZeliRecipeBook::PlaySound(const std::string& name) {
    if (_sfx && !name.empty()) _sfx->PlaySound(name);
}

}  // namespace Tiko::IceCream
