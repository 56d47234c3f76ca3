#pragma once

#include "food/recipes/TikoRecipeProgressModel.h"
#include "platform/render/Sprite.h"
#include "ui/TikoHudScrollItemBase.h"

#include <memory>
#include <string>

namespace Platform {
class SpriteRenderer;
class Text;
}  // namespace Platform
namespace Tiko::Food {
class TikoFoodRecipeSystem;
struct TikoRecipeModel;
}  // namespace Tiko::Food
namespace Velto {
class VEngine;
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
    /// The flavour's name in capitals, "???" while locked; may be left unset. Its node is hidden
    /// while it has no text.
    Platform::Text* txtTitle = nullptr;
    /// The "new" marker.
    Platform::SpriteRenderer* panelNew = nullptr;
    /// The look of a placeholder, over the default flavour's tub.
    Platform::Material matLocked = Platform::Material::Locked;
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
    std::string TitleOf(Velto::VEngine* engine, const Tiko::Food::TikoRecipeModel* recipe) const;

    ZeliGameController* _gc = nullptr;
    Tiko::Food::TikoFoodRecipeSystem* _recipeSystem = nullptr;
    Tiko::Food::TikoProgressRecipeModel _model;
    bool _isOwn = false;
};

}  // namespace Tiko::IceCream
