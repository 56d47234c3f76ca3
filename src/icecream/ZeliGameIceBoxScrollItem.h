#pragma once

#include "food/recipes/TikoRecipeProgressModel.h"
#include "platform/Sprite.h"
#include "ui/TikoHudScrollItemBase.h"

#include <memory>
#include <string>

namespace Platform {
class SpriteRenderer;
class Text;
}  // namespace Platform
namespace Tiko::Food {
class TikoFoodRecipeSystem;
}

namespace Tiko::IceCream {

class ZeliGameController;

/// One tub of the ice box: a discovered flavour that puts a scoop on the cone when tapped, or a locked
/// placeholder that fills up the last page and ignores taps.
class ZeliGameIceBoxScrollItem : public Tiko::TikoHudScrollItemBase {
  public:
    // --- configured
    /// Folder of the tub pictures, one per recipe id.
    std::string resourcePrefix;
    /// The flavour's name; may be left unset.
    Platform::Text* txtTitle = nullptr;
    /// The "new" marker.
    Platform::SpriteRenderer* panelNew = nullptr;
    /// The look of a placeholder.
    Platform::Material matLocked = Platform::Material::Locked;
    /// A placeholder's own picture, when the art has one; it is shown as drawn.
    std::shared_ptr<const Platform::Sprite> sprLocked;
    /// Over the tub: the second flavour of a mix that is no recipe, from resourcePrefixSwirl.
    Platform::SpriteRenderer* srSwirl = nullptr;
    std::string resourcePrefixSwirl;
    /// Behind the tub of the cream the child has just made.
    Platform::SpriteRenderer* srOwn = nullptr;

    const Tiko::Food::TikoProgressRecipeModel& Model() const { return _model; }
    /// Shows the record: its tub, its marker and its name ("???" while locked).
    void SetModel(ZeliGameController& gc, const Tiko::Food::TikoProgressRecipeModel& model);
    /// Marks the tub as the cream made in this game: highlighted, and named "OwnCream".
    void MarkOwn();
    bool IsOwn() const { return _isOwn; }
    /// A discovered flavour goes onto the cone; a placeholder does nothing.
    void OnTap() override;

  private:
    ZeliGameController* _gc = nullptr;
    Tiko::Food::TikoFoodRecipeSystem* _recipeSystem = nullptr;
    Tiko::Food::TikoProgressRecipeModel _model;
    bool _isOwn = false;
};

}  // namespace Tiko::IceCream
