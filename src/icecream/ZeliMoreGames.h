#pragma once

#include "shell/TikoIconMoreGames.h"

namespace Tiko::IceCream {

/// The ice-cream scenes' cross-promotion panel. Unlike the shared one it keeps cycling with a single
/// app, fading the same app in again every few seconds.
class ZeliMoreGames : public TikoIconMoreGames {
  public:
    void SetNextModel() override { AdvanceModel(); }
};

}  // namespace Tiko::IceCream
