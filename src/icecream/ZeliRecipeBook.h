#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/ISystem.h"
#include "core/VResourcesCache.h"
#include "food/recipes/TikoRecipeInfoModel.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/NodeTemplate.h"
#include "tween/InterpolationFloat.h"

namespace Platform {
class CanvasGroup;
class Node;
class Text;
}  // namespace Platform
namespace Velto {
class VLocaleSystem;
namespace Audio {
class VSfxManager;
}
}  // namespace Velto
namespace Tiko {
class TikoLocaleText;
}
namespace Tiko::Food {
class TikoFoodRecipeSystem;
}

namespace Tiko::IceCream {

class ZeliHudHelp;
class ZeliRecipeBookItem;

/// The recipe book: every catalogue recipe, a page of rows at a time, with its ingredients, a tick for
/// the discovered ones and a highlight for those found since the book was last read. An app-wide
/// system on the engine's node, so the menu and the game share one book; its node is active exactly
/// while the book shows or fades.
class ZeliRecipeBook : public Platform::Component, public Velto::ISystem {
  public:
    /// One ingredient of a row: its picture (nullptr when there is none) and its name.
    struct IconModel {
        std::shared_ptr<const Platform::Sprite> Sprite;
        std::string Title;
    };

    // --- configured
    /// Fades the whole book.
    Platform::CanvasGroup* canvasGroup = nullptr;
    /// One row; copied under parentItem as often as a page needs.
    Platform::NodeTemplate templateItem;
    Platform::Node* parentItem = nullptr;
    /// Page indicator.
    Platform::Text* txtProgress = nullptr;
    /// Shown instead of the rows while the catalogue is empty; may be left out.
    Platform::Node* nodeEmpty = nullptr;
    float durationShow = 0.3f;
    int maxItemPerPage = 5;
    /// Anchored y of the first row, and the gap between rows, in UI units.
    float itemStartY = 180;
    float itemSpacing = 5;
    /// Resource folder of the ingredient pictures, one per ingredient id.
    std::string prefixResourceIngreds = "ingreds_cream";
    std::string sfxShow = "tap";
    std::string sfxHide = "tap";
    ZeliHudHelp* helpPanel = nullptr;
    /// The book's own content, hidden while the help shows.
    Platform::Node* bookGroup = nullptr;

    void InitSystem() override;
    void StartSystem(Velto::VEngine& gameEngine) override;
    void UpdateSystem(float dt) override;

    /// Opens (reloaded, on the first page) or closes the book with a fade, then runs onDone. Closing
    /// marks the new recipes of every page shown as read. Ignored while the book fades.
    void Show(bool flag, std::function<void()> onDone = nullptr);
    void Hide() { Show(false); }
    void Prev();
    void Next();
    void ShowHelp();
    /// Reloads the entries and shows the first page.
    void Refresh();
    void RenderPage();
    /// The entries of a page; the new ones among them count as seen from now on.
    std::vector<Tiko::Food::TikoRecipeInfoModel> GetRecipeFrom(int page, int count);

    bool IsAnimating() const { return _twShow.has_value(); }
    /// Pages the entries fill; 0 for an empty catalogue.
    int MaxPage() const;
    int CurPage() const { return _curPage; }
    const std::vector<ZeliRecipeBookItem*>& Items() const { return _items; }
    const std::vector<std::string>& SeenIds() const { return _seenIds; }

  private:
    void PlaySound(const std::string& name);

    std::vector<ZeliRecipeBookItem*> _items;
    Tiko::Food::TikoFoodRecipeSystem* _recipeSys = nullptr;
    Velto::VLocaleSystem* _localeSys = nullptr;
    Velto::Audio::VSfxManager* _sfx = nullptr;
    std::optional<Velto::Tween::InterpolationFloat> _twShow;
    int _curPage = 0;
    Velto::Generic::VResourcesCache<Platform::Sprite> _resourceCache;
    std::vector<Tiko::Food::TikoRecipeInfoModel> _recipes;
    std::vector<std::string> _seenIds;
    std::vector<Tiko::TikoLocaleText*> _localeTexts;
    Velto::ScopedSubscription _helpHide;
    Velto::ScopedSubscription _helpChangePage;
};

}  // namespace Tiko::IceCream
