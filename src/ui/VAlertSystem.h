/*
 * Stores the latest alert request and announces it through OnShow and OnHide. After StartSystem,
 * every scene change but the initial one clears both events, so a view has to subscribe again in
 * each scene.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Event.h"
#include "core/ISystem.h"
#include "platform/scene/Component.h"

namespace Velto::UI {

/// Passes alert requests on to whichever alert view the current scene has registered; it draws
/// nothing itself.
class VAlertSystem : public Platform::Component, public ISystem {
  public:
    struct ActionOptions {
        std::string Txt;
        std::function<void()> OnTap;
    };
    struct ShowOptions {
        std::string Title;
        std::string Content;
        ActionOptions YesOption;
        ActionOptions NoOption;
    };

    // The reference points at the stored request, which the next Show overwrites; copy what must
    // last longer.
    Event<const ShowOptions&> OnShow;
    Event<> OnHide;

    void InitSystem() override {}
    void StartSystem(VEngine& gameEngine) override;
    void UpdateSystem(float) override {}

    virtual void Show(ShowOptions options);
    virtual void Hide();

    // Empty until the first Show. Hide leaves it set, so a value doesn't mean an alert is visible.
    const std::optional<ShowOptions>& CurShowOptions() const { return _curShowOptions; }

  private:
    std::optional<ShowOptions> _curShowOptions;
    ScopedSubscription _onChangeScene;
};

}  // namespace Velto::UI
