/*
 * Switches a help page's node on and off, and gives derived pages the sound player.
 */
#include "icecream/ZeliHudHelpPageBase.h"

#include "audio/VCoreExtAudio.h"
#include "icecream/ZeliHudHelp.h"
#include "platform/scene/Node.h"

namespace Tiko::IceCream {

void ZeliHudHelpPageBase::Show() {
    GetNode().SetActive(true);
}

void ZeliHudHelpPageBase::Hide() {
    GetNode().SetActive(false);
}

void ZeliHudHelpPageBase::Init(ZeliHudHelp& controller) {
    // The panel's Engine must be set before this runs.
    _sfx = controller.Engine ? Velto::VCoreExt::GetSfxManager(*controller.Engine) : nullptr;
}

}  // namespace Tiko::IceCream
