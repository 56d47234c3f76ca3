/*
 * Switches on taps alone for the gesture handler it owns, then adds the caller's first listener.
 */
#include "input/CTapHandler.h"

#include <utility>

namespace Velto::UI {

CTapHandler::CTapHandler(Platform::Node& node, CGestureHandler::OnTap::Callback listener) : m_gesture(node) {
    m_gesture.SetTappable();
    m_gesture.OnTapListeners() += std::move(listener);
}

}  // namespace Velto::UI
