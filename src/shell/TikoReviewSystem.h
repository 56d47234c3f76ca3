#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/ISystem.h"
#include "platform/scene/Component.h"
#include "shell/IReviewController.h"
#include "shell/TikoPlatformChecker.h"

namespace Tiko {

/// Offers the market's own review dialog where the build has one: a Google Play build with the
/// market's review service. Every other build (iOS, Amazon, desktop, browser) answers every request at
/// once with a failure, and nothing is shown to the player.
class TikoReviewSystem : public Platform::Component, public Velto::ISystem {
  public:
    void InitSystem() override;
    void StartSystem(Velto::VEngine& engine) override;
    void UpdateSystem(float) override {}

    /// Asks for the review dialog; `stat` (may be empty) hears the outcome once.
    void Show(std::function<void(ReviewStatus)> stat = {});

    bool HasController() const { return static_cast<bool>(_reviewController); }

  private:
    std::unique_ptr<IReviewController> _reviewController;
    std::optional<TikoPlatformChecker> _platformChecker;
};

}  // namespace Tiko
