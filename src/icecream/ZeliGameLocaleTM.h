#pragma once

#include <string>

#include "food/IGameElement.h"
#include "platform/scene/Component.h"

namespace Platform {
class Text;
}

namespace Tiko::IceCream {

/// A label of the game scene that shows the text of `id` in the language selected when the game
/// starts. It does not follow later language changes: the language is picked in the menu, and a game
/// scene is loaded afresh after it.
class ZeliGameLocaleTM : public Platform::Component, public Tiko::Food::IGameElement {
  public:
    // --- configured
    /// Text key.
    std::string id;
    /// The label; may be left unset.
    Platform::Text* txt = nullptr;

    void PreInitGameElement(Tiko::Food::TikoFoodGameController&) override {}
    /// Sets the label once; a key no language has leaves it empty.
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float) override {}
};

}  // namespace Tiko::IceCream
