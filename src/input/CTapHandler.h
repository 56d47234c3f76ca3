#pragma once

#include "input/CGestureHandler.h"

namespace Velto::UI {

/// A node that only needs taps: a tappable gesture handler with one listener to start with.
class CTapHandler {
  public:
    CTapHandler(Platform::Node& node, CGestureHandler::OnTap::Callback listener);

    CGestureHandler::OnTap& OnTapListeners() { return m_gesture.OnTapListeners(); }
    /// Adds rather than replaces: code that sets a listener on a shared tap handler must not silence
    /// the ones set before it.
    Subscription SetOnTapListeners(CGestureHandler::OnTap::Callback listener) {
        return m_gesture.OnTapListeners() += std::move(listener);
    }

    CGestureHandler& Gesture() { return m_gesture; }

  private:
    CGestureHandler m_gesture;
};

}  // namespace Velto::UI
