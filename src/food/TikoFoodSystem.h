#pragma once

#include <optional>
#include <string>

#include "core/ISystem.h"
#include "platform/scene/Component.h"

namespace Tiko::Food {

/// The app-wide system of a food game: the selected food variant and how many game scenes were
/// played. Games derive their own system from it.
class TikoFoodSystem : public Platform::Component, public Velto::ISystem {
  public:
    /// Id of the selected food variant; variant-dependent objects load under a prefix joined with it.
    std::optional<std::string> SelectedFood;
    /// Game scenes started since launch; not saved.
    int PlayCounter = 0;

    void InitSystem() override {}
    /// Derived systems call this first.
    void StartSystem(Velto::VEngine& gameEngine) override;
    void UpdateSystem(float dt) override { (void)dt; }

    /// Adds one game and returns the new count.
    int IncrementPlayCounter() { return ++PlayCounter; }
};

}  // namespace Tiko::Food
