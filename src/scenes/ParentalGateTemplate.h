#pragma once

#include "platform/scene/NodeTemplate.h"

namespace Scenes {

/// The parental gate as an app-wide system: its own overlay canvas above the settings panel and below
/// the loading covers, hidden until a link asks for it. Its keys are "Key0" ... "Key9", "KeyBack" and
/// "KeyOk" under "Gate/Board/Asking"; the close button is "Gate/Board/BtnClose"; a resting gate shows
/// "Gate/Board/Resting".
Platform::NodeTemplate ParentalGateTemplate();

}  // namespace Scenes
