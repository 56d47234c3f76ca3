#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ObservableTimer.h"
#include "platform/base/Math.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "shell/TikoPlatformDependentString.h"
#include "tween/InterpolationFloat.h"
#include "tween/VBezierCurve.h"
#include "tween/VSmoothPingPong.h"

namespace Platform {
class Image;
class Text;
class UIRect;
}  // namespace Platform
namespace Velto {
class ISceneStarter;
class VLocale;
}  // namespace Velto

namespace Tiko {

/// The cross-promotion panel: it slides in, wobbles now and then and shows the maker's other apps one
/// at a time, switching every few seconds; a tap sends a grown-up (through the parental gate) to the
/// tapped app's page in this build's market. A panel with no apps never shows. With a single app it
/// shows that app once and stays.
class TikoIconMoreGames : public Platform::Component, public Platform::IPointerClickHandler {
  public:
    struct AppModel {
        std::string id;
        /// A locale key, or the text itself.
        std::string desc;
        std::shared_ptr<const Platform::Sprite> sprite;
        std::string iosUrl;
        std::string googleUrl;
        std::string amazonUrl;

        TikoPlatformDependentString Url() const { return {iosUrl, googleUrl, amazonUrl}; }
    };

    /// Shown where an app has no icon of its own.
    static constexpr const char* kPlaceholderIcon = "ui/promo/icon_placeholder";

    // --- configured
    /// The apps shown in turn; when none are set, Init takes the apps of the links file.
    std::vector<AppModel> models;
    Platform::Image* imgIcon = nullptr;
    Platform::Text* txtDesc = nullptr;
    /// The promotion label, shown on Google Play builds only.
    Platform::Text* txtAd = nullptr;
    Platform::Vec2 showPos{0, 0};
    Platform::Vec2 hidePos{0, 0};
    /// Offset of the slide's control point from the midpoint.
    Platform::Vec2 controlPos{0, 0};
    float durationMove = 1;
    float durationFade = 0.5f;
    float delayShowNext = 3;

    TikoIconMoreGames& Init(Velto::ISceneStarter& sceneStarter);
    /// Slides in (flag) or out, then onDone. Showing a panel without apps leaves it hidden.
    void Show(bool flag, std::function<void()> onDone = {});
    void Render();
    virtual void SetNextModel();
    void ScheduleAutoNext();
    void Shake();

    void OnPointerClick(const Platform::PointerEvent& e) override;

    /// The apps of the live links file, as the panel shows them: those with an address this build's
    /// market can open (a tap on any other would lead nowhere).
    static std::vector<AppModel> LinkedApps();

    /// The app shown now, or nullptr.
    const AppModel* CurModel() const;
    int CurModelIdx() const { return _curModelIdx; }
    bool IsMoving() const { return _bezier.has_value(); }
    bool IsShaking() const { return _twShake.has_value(); }
    bool IsFading() const { return _twFade.has_value(); }
    bool IsAutoNextScheduled() const { return _delayer.has_value(); }

  protected:
    void Update(float dt) override;
    /// The common step of SetNextModel: the following app, shown and scheduled.
    void AdvanceModel();

  private:
    void SetAlpha(float alpha);

    Platform::UIRect* _rt = nullptr;
    Velto::VLocale* _locale = nullptr;
    std::optional<Velto::Tween::VBezierCurve> _bezier;
    bool _slideFlag = false;
    std::function<void()> _slideDone;
    std::optional<Velto::Tween::VSmoothPingPong> _twShake;
    int _curModelIdx = 0;
    std::optional<Velto::Chrono::ObservableTimer> _delayer;
    bool _nextDue = false;
    std::optional<Velto::Tween::InterpolationFloat> _twFade;
};

}  // namespace Tiko
