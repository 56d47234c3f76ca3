#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/Event.h"
#include "dialogue/TikoDialogueConfig.h"
#include "dialogue/TikoDialogueController.h"
#include "platform/base/Math.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Component.h"
#include "tween/VBezierCurve.h"

namespace Platform {
class Camera;
class Node;
class SpriteRenderer;
class Text;
}  // namespace Platform

namespace Velto {
class ISceneStarter;
class VLocaleSystem;
}  // namespace Velto

namespace Tiko {

/// A speech bubble that types a localised conversation chunk by chunk, with Skip while typing and
/// Next between chunks. The scene's controller calls `Init`, places it and decides what `OnTap`
/// does (usually `Controller->SkipOrNext()`).
class TikoDialogue : public Platform::Component, public Platform::IPointerClickHandler {
  public:
    using Callback = std::function<void()>;

    virtual void Init(Velto::ISceneStarter& sceneStarter, Platform::Camera& camera);
    /// The chunks of the selected language; a language without a conversation leaves none.
    TikoDialogue& SetModel(const TikoDialogueConfig& config);
    void StartTyping();
    void Skip();
    void Next();
    TikoDialogue& EnableNext(bool flag);
    bool CanNext() const { return _canNext; }
    void SetCanNext(bool flag) { EnableNext(flag); }
    TikoDialogue& ResetTransform();
    TikoDialogue& SetFontSize(int size);
    TikoDialogue& SetScale(float scale);

    void Show(Platform::Vec2 pos, Platform::Vec2 offset, Callback onDone = {});
    void ShowAtBottomScreen(float offset, Callback onDone = {});
    void ShowAtTopScreen(float offset, Callback onDone = {});
    void ShowAtRight(const Platform::SpriteRenderer& srBounds);
    void Hide();
    void HideToTop(Callback onDone = {});
    void HideToBottom(Callback onDone = {});
    Platform::Vec2 GetAnchorPos(Platform::Vec2 viewportPos, Platform::Vec2 pivot,
                                Platform::Vec2 offset) const;
    void MoveTo(Platform::Vec2 from, Platform::Vec2 to, Platform::Vec2 control, Callback onDone = {});
    void TryShowOrHideBtnNext();

    Platform::Bounds MaxBounds() const;
    bool IsMoving() const { return _mover != nullptr; }

    void OnPointerClick(const Platform::PointerEvent& e) override;

    Velto::Event<> OnTap;
    std::unique_ptr<TikoDialogueController> Controller;
    Platform::Text* txt = nullptr;
    Platform::Node* btnNext = nullptr;
    Platform::Node* btnSkip = nullptr;

  protected:
    void Update(float dt) override;

  private:
    bool _canNext = true;
    Platform::Camera* _renderCamera = nullptr;
    Velto::VLocaleSystem* _localeSys = nullptr;
    std::unique_ptr<Velto::Tween::VBezierCurve> _mover;
    std::vector<Platform::SpriteRenderer*> _renderers;
    int _initFontSize = 0;
    float _initScale = 1.0f;
    std::vector<Velto::ScopedSubscription> _subs;
};

}  // namespace Tiko
