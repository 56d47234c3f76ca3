#pragma once

#include "platform/NodeTemplate.h"

namespace Scenes {

/// The parental gate as an app-wide system: its own overlay canvas above the settings panel and below
/// the loading covers, hidden until a link asks for it. Its keys are "Key0" ... "Key9" and the close
/// button "BtnClose", under "Gate/Board".
Platform::NodeTemplate ParentalGateTemplate();

}  // namespace Scenes
