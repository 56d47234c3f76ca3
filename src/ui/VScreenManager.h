#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Event.h"
#include "platform/scene/Component.h"
#include "ui/HideEv.h"
#include "ui/ShowEv.h"
#include "ui/VScreen.h"

namespace Velto {
class ISceneStarter;
}

namespace Velto::UI {

/// Owns the screens under its node and shows one at a time, or piles them up when stackable. The
/// owning scene controller drives it.
class VScreenManager : public Platform::Component {
  public:
    /// Things under the manager, outside any one screen, that need its start and its frames.
    class IScreenObject {
      public:
        virtual ~IScreenObject() = default;
        virtual void InitScreenObject(VScreenManager& controller) = 0;
        virtual void UpdateScreenObject(float dt) = 0;
    };

    Event<const ShowEv&> OnShow;
    Event<const HideEv&> OnHide;
    bool isStackable = false;

    void InitScreenManager(ISceneStarter& sceneStarter);
    void UpdateScreenManager(float dt);

    bool ShowScreen(const std::string& screenId) { return SwitchView(screenId, true); }
    bool ShowScreen(const std::string& screenId, bool flag) { return SwitchView(screenId, flag); }
    bool HideScreen(const std::string& screenId) { return SwitchView(screenId, false); }
    /// False when refused: a screen is moving, the id is unknown or the screen is already there.
    bool SwitchView(const std::string& viewId, bool flag);
    bool IsTransitioning() const;

    /// The shown screens, oldest first.
    const std::vector<VScreen*>& Showings() const { return _showings; }
    VScreen* Find(const std::string& screenId) const;

  private:
    void ShowView(VScreen& screen, bool flag);

    std::map<std::string, VScreen*> _screens;
    std::vector<VScreen*> _showings;
    // Kept in the order found, so objects update in hierarchy order; each one once.
    std::vector<IScreenObject*> _screenObjects;
    // Hierarchy order, which the map's key order is not.
    std::vector<VScreen*> _ordered;
};

}  // namespace Velto::UI
