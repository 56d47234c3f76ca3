#pragma once

#include "platform/scene/Component.h"

namespace Velto::Audio {
class VSfxManager;
}

namespace Tiko::IceCream {

class ZeliHudHelp;

/// One page of the recipe book's help panel. Its node is active exactly while the page is shown.
class ZeliHudHelpPageBase : public Platform::Component {
  public:
    virtual void Show();
    virtual void Hide();
    /// Takes the sound player from the panel's engine.
    virtual void Init(ZeliHudHelp& controller);

  protected:
    Velto::Audio::VSfxManager* _sfx = nullptr;
};

}  // namespace Tiko::IceCream
