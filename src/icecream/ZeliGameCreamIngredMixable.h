#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/ObservableTimer.h"
#include "core/VObservable.h"
#include "core/VResourcesCache.h"
#include "food/IGameElement.h"
#include "platform/base/Math.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "tween/VBezierCurve.h"
#include "ui/TikoMaterialToggler.h"
#include "ui/TikoSingleTouch.h"

namespace Platform {
class Node;
class SpriteRenderer;
}  // namespace Platform
namespace Velto {
namespace Audio {
class VSfxManager;
}
namespace TwoDee {
class VParticleObject;
class VParticlePool;
}  // namespace TwoDee
}  // namespace Velto

namespace Tiko::IceCream {

class ZeliGameController;

/// The cream in the bowl: the raw flavour dropped in, one mixed layer per flavour slot, and the hand
/// mixer that the finger drags round to blend them. It takes the drags of the box collider on its node
/// and of any collider under it, the mixer's own included, so the mixer can be taken by any part of it.
/// While held, the mixer keeps where the finger took it and its beaters stay in the cream.
///
/// Mixing time builds up only on frames in which the finger moves, and by at most one frame's time per
/// frame, however many moves that frame brings; only the finger that took the mixer mixes.
class ZeliGameCreamIngredMixable : public Platform::Component,
                                   public Tiko::Food::IGameElement,
                                   public Platform::IBeginDragHandler,
                                   public Platform::IDragHandler,
                                   public Platform::IEndDragHandler {
  public:
    /// Every layer has been mixed; never goes back.
    Velto::VObservable<bool> IsDone{false};
    /// The mixer may be dragged; the box collider follows it.
    Velto::VObservable<bool> IsEnabled{false};
    /// The finger let go of the mixer after the layer with this index was complete.
    Velto::Event<int> OnMixingDone;

    // --- configured
    /// Resource folder of the raw pictures (<id>) and of the layers (<id>_mix_<n>).
    std::string resourcePrefix;
    Platform::SpriteRenderer* srMixer = nullptr;
    /// Shown on the mixer while it is held; left unset, the mixer keeps its picture.
    std::shared_ptr<const Platform::Sprite> sprMixerOn;
    Platform::SpriteRenderer* srRaw = nullptr;
    /// One layer per flavour slot, drawn over each other.
    std::vector<Platform::SpriteRenderer*> srMixables;
    /// Degrees per second added to the raw picture and the current layer while mixing.
    float mixRotationSpeed = -30;
    /// Seconds of mixing per layer.
    float mixDuration = 2;
    Platform::Material matMixing = Platform::Material::Mixing;
    std::string particleRawAdded;
    std::string particleDone;
    /// Follows the mixer while it is held.
    std::string particleMixing;
    std::string sfxRawAdded;
    std::string sfxDone;
    /// Loops while mixing.
    std::string sfxMixing;
    /// Where the mixer goes after each layer.
    Platform::Node* hideMixerPos = nullptr;
    /// Where the mixing effect sits; a child of the mixer, so it moves with it.
    Platform::Node* particleMixerPos = nullptr;
    /// The flavour turning round in the cream while it is mixed in ("<id>_swirl"); none: no swirl.
    Platform::SpriteRenderer* srSwirl = nullptr;
    /// Degrees per second the swirl turns while the mixer moves.
    float swirlSpeed = -270;
    /// The cream's surface, an ellipse about creamCentre (world units from this node) with these
    /// radii: the mixer's pivot, the tips of its beaters, stays inside it while held. Radii of 0 let
    /// the mixer follow the finger anywhere.
    Platform::Vec2 creamCentre{0, 0};
    Platform::Vec2 creamRadii{0, 0};

    bool CanDrag() const { return IsEnabled.Value() && !IsDone.Value(); }
    /// The world point of the cream's surface nearest to p (p itself when it lies on it).
    Platform::Vec2 IntoCream(Platform::Vec2 p) const;

    /// Flies the mixer to toPos (world) in 0.3 seconds; onDone on arrival.
    ZeliGameCreamIngredMixable& ShowMixer(Platform::Vec2 toPos, std::function<void()> onDone = {});
    /// Drops the raw picture of the flavour id into the bowl.
    void ShowRaw(const std::string& id);
    /// Puts the current layer's picture, still transparent, in the bowl.
    void SetReadyToMix();
    /// Turns the cream and adds dt of mixing time to the current layer.
    void Mix(float dt);
    /// Cross-fades from the raw picture to the mixed layer with the layer's progress t (0..1).
    void OnMixing(float t);
    /// The layer is finished: the mixer leaves and the next layer's slot comes up.
    void OnMixDone();

    void PreInitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void InitGameElement(Tiko::Food::TikoFoodGameController& gc) override;
    void UpdateGameElement(float dt) override;

    void OnBeginDrag(const Platform::PointerEvent& e) override;
    void OnDrag(const Platform::PointerEvent& e) override;
    void OnEndDrag(const Platform::PointerEvent& e) override;

    int CurMixableIndex() const { return _curMixableIndex; }
    bool IsCurrentDone() const { return _isCurrentDone; }
    bool IsFocus() const { return _isFocus; }
    const std::string& CurSelectedId() const { return _curSelectedId; }
    bool IsMixerFlying() const { return _bezier.has_value(); }

  private:
    struct Flight {
        Flight(Platform::Vec2 from, Platform::Vec2 to, float duration, std::function<void()> done);
        Velto::Tween::VBezierCurve curve;
        std::function<void()> onDone;
    };

    static void Step(std::optional<Flight>& flight, float dt);
    void OnTimerDone();
    void SetMaterial(Platform::Material m);
    void ReleaseMixingParticle();
    Platform::SpriteRenderer* CurrentLayer() const;
    bool ToWorld(const Platform::PointerEvent& e, Platform::Vec2& out) const;
    bool OnMixer(Platform::Vec2 world) const;
    void FollowEnabled(bool enabled);

    ZeliGameController* _gc = nullptr;
    Velto::Audio::VSfxManager* _sfx = nullptr;
    Velto::TwoDee::VParticlePool* _particlePool = nullptr;
    Velto::Generic::VResourcesCache<Platform::Sprite> _resourceCache;
    Platform::Vec2 _initRawPos{0, 0};
    // The mixer's flights. The raw drop has its own slot, so that a mixer called in while the flavour
    // is still falling does not leave it hanging half-way and half-transparent.
    std::optional<Flight> _bezier;
    std::optional<Flight> _rawDrop;
    int _curMixableIndex = 0;
    std::optional<TikoMaterialToggler> _matToggler;
    std::optional<Velto::Chrono::ObservableTimer> _timer;
    std::string _curSelectedId;
    bool _isCurrentDone = false;
    bool _isFocus = false;
    Velto::TwoDee::VParticleObject* _mixingParticle = nullptr;
    std::shared_ptr<const Platform::Sprite> _mixerIdle;
    // The last step's time, and whether a move has mixed since: a fast mouse sends several a frame.
    float _stepDt = 0;
    bool _mixedThisStep = false;
    // From the finger to the mixer's pivot, kept from where the finger took it.
    Platform::Vec2 _grab{0, 0};
    TikoSingleTouch _touch;

    Velto::ScopedSubscription _onMaterial;
    Velto::ScopedSubscription _onEnabled;
    Velto::ScopedSubscription _onProgress;
    Velto::ScopedSubscription _onTimerDone;
    Velto::ScopedSubscription _onSelect;
};

}  // namespace Tiko::IceCream
