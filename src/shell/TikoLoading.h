#pragma once

#include "core/ISystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/NodeTemplate.h"

namespace Tiko {

class TikoLoadingObject;

/// A simple loading overlay with an animated character, for code that wants one. The object is made
/// on the first show and kept.
class TikoLoading : public Platform::Component, public Velto::ISystem {
  public:
    Platform::NodeTemplate loadingObjectTemplate;

    bool IsShowing() const { return _isShowing; }
    void Show(bool flag);

    void InitSystem() override {}
    void StartSystem(Velto::VEngine&) override;
    void UpdateSystem(float) override {}

  private:
    bool _isShowing = false;
    TikoLoadingObject* _obj = nullptr;
};

}  // namespace Tiko
