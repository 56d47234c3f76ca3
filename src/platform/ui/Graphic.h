#pragma once

#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace Platform {

/// A drawable UI element on a node with a UIRect. Only graphics with raycastTarget take pointer hits.
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    Material material = Material::Normal;

  protected:
    void Created() override;
};

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
  public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;

    /// Canvas units the sprite wants at its baked density (100 canvas units per sprite unit).
    Vec2 NativeSize() const;
    void SetNativeSize();
};

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 36;
    TextAlign alignment = TextAlign::Center;
    bool richText = true;
    std::string font = "fonts/andika";
    /// A text outside every canvas is drawn in the world pass, among the sprites: at the sorting order
    /// of its sorting group (0 without one), its rect in the node's units. Inside a mask it keeps to
    /// the masks' bounds.
    MaskInteraction maskInteraction = MaskInteraction::None;

  protected:
    void Created() override;
};

}  // namespace Platform
