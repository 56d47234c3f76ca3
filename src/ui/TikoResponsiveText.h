#pragma once

#include <optional>

#include "core/Event.h"
#include "platform/scene/Component.h"
#include "ui/TikoResponsiveNumber.h"

namespace Platform {
class Text;
}

namespace Tiko {

/// A number on screen that counts toward each new value; it advances itself every frame.
class TikoResponsiveText : public Platform::Component {
  public:
    /// Seconds of one count and the wait before it.
    float duration = 1;
    float delay = 0;

    Platform::Text* Text() const { return _text; }

    /// Takes the node's text and shows value.
    void Init(int value);
    void Set(int newValue);
    void Add(int deltaValue);
    /// Shows newValue at once; a count that is running goes on from its next step.
    void ForceSet(int newValue);

  protected:
    void Update(float dt) override;

  private:
    void Show(int value);

    Platform::Text* _text = nullptr;
    std::optional<TikoResponsiveNumber> _controller;
    Velto::ScopedSubscription _valueSub;
};

}  // namespace Tiko
