#pragma once

#include <memory>
#include <string>
#include <vector>

#include "icecream/ZeliRecipeBook.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Platform {
class Image;
class Text;
class UIRect;
}  // namespace Platform

namespace Tiko::IceCream {

/// One row of the recipe book: the recipe's name, its ingredients, a tick when discovered and a
/// highlight when new.
class ZeliRecipeBookItem : public Platform::Component {
  public:
    /// Largest side of an ingredient picture, in UI units.
    static constexpr float kIconMaxSize = 60;

    /// One ingredient: a picture framed by its parent node, and a name.
    struct IconView {
        Platform::Image* img = nullptr;
        Platform::Text* txt = nullptr;

        /// A missing picture leaves the frame empty.
        void Set(std::shared_ptr<const Platform::Sprite> sprite, const std::string& title);
        void Show(bool flag);
    };

    // --- configured
    Platform::Text* txtTitle = nullptr;
    std::vector<IconView> icons;
    Platform::Image* bgNew = nullptr;
    Platform::Image* imgTick = nullptr;

    void InitItem(ZeliRecipeBook& book);
    /// Fills the row and places it at anchored y. Ingredients beyond the row's icon views are left out.
    void SetData(const std::string& title, const std::vector<ZeliRecipeBook::IconModel>& iconModels,
                 bool isNew, bool isComplete, float y);
    float Height() const;

  private:
    ZeliRecipeBook* _book = nullptr;
    Platform::UIRect* _rt = nullptr;
};

}  // namespace Tiko::IceCream
