/*
 * Blends each chosen flavour into the cream in the bowl. A selection from the controller drops the
 * raw picture in and readies a transparent layer, and drags of the mixer then feed frame time to
 * one timer, whose progress fades raw picture, layer and swirl. The timer's end marks the layer
 * complete, but the slot moves on only when the finger lifts, and after the last slot IsDone is
 * set. UpdateGameElement has to run every frame, because it moves the flights and also gives the
 * next drag its share of mixing time.
 */
#include "icecream/ZeliGameCreamIngredMixable.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/VCoreExtAudio.h"
#include "audio/VSfxManager.h"
#include "core/Assert.h"
#include "core/Configured.h"
#include "core/NodeExt.h"
#include "core/Print.h"
#include "core/VEngine.h"
#include "icecream/ZeliGameController.h"
#include "input/VParticleObject.h"
#include "input/VParticlePool.h"
#include "platform/io/PathJoin.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace Tiko::IceCream {

using Platform::Vec2;

namespace {

constexpr float kFlightDuration = 0.3f;
// Bends every flight into a little arc up and to the right.
constexpr Vec2 kFlightBend{2, 1};
// The raw flavour falls into the bowl from this far above its place.
constexpr Vec2 kRawDropFrom{0, 3};

void AddRotation(Platform::SpriteRenderer* r, float degrees) {
    if (r) r->GetNode().SetLocalRotation(r->GetNode().LocalRotation() + degrees);
}

void SetAlpha(Platform::SpriteRenderer* r, float a) {
    if (r) r->color.a = a;
}

// The swirl shows at once as mixing starts and melts into the layer as it completes.
float SwirlAlpha(float t) {
    constexpr float kPi = 3.14159265f;
    // The root makes the swirl come up steeply: at t = 0.1 the sine is 0.31 and the alpha already
    // 0.56. At t = 1 rounding can leave the sine slightly below zero, and without the max the root
    // would then be NaN.
    return std::sqrt(std::max(0.0f, std::sin(std::clamp(t, 0.0f, 1.0f) * kPi)));
}

}  // namespace

// The middle point of the curve is the midpoint of the way plus the bend: a fall from (0, 3) to
// (0, 0) is drawn towards (2, 2.5).
ZeliGameCreamIngredMixable::Flight::Flight(Vec2 from, Vec2 to, float duration, std::function<void()> done)
    : curve(from, to, (from + to) * 0.5f + kFlightBend, duration), onDone(std::move(done)) {}

void ZeliGameCreamIngredMixable::PreInitGameElement(Tiko::Food::TikoFoodGameController& /*gc*/) {}

void ZeliGameCreamIngredMixable::InitGameElement(Tiko::Food::TikoFoodGameController& gc) {
    _gc = gc.As<ZeliGameController>();
    if (Velto::VEngine* engine = gc.Engine()) _sfx = Velto::VCoreExt::GetSfxManager(*engine);
    _particlePool = gc.ParticlePool();
    // Read before any drop, because every drop moves the raw picture and needs this place to land
    // on.
    if (srRaw) _initRawPos = srRaw->GetNode().Position().XY();
    if (srMixer) _mixerIdle = srMixer->sprite;

    _matToggler.emplace(srRaw ? srRaw->material : Platform::Material::Normal, matMixing);
    _onMaterial = _matToggler->CurMaterial.Subscribe([this](std::optional<Platform::Material> m) {
        if (m) SetMaterial(*m);
    });

    _timer.emplace(mixDuration);
    _onProgress = _timer->Progress += [this](float t) { OnMixing(t); };
    _onTimerDone = _timer->OnDone += [this] { OnTimerDone(); };

    Velto::Assert::Present(GetComponent<Platform::BoxCollider2D>(), &GetNode(),
                           "the cream needs a box collider for the mixer");
    _onEnabled = IsEnabled.Subscribe([this](bool enabled) { FollowEnabled(enabled); });
    // Applies the present value as well, so the colliders agree with IsEnabled whatever state they
    // were loaded in.
    FollowEnabled(IsEnabled.Value());

    if (_gc)
        _onSelect = _gc->OnSelectCreamIngred += [this](const std::string& id) {
            // Once every layer is mixed, a late selection must not drop a raw picture onto the
            // finished cream.
            if (IsDone.Value()) return;
            // ShowRaw stores the id from which SetReadyToMix builds its picture names, so it has
            // to come first.
            ShowRaw(id);
            SetReadyToMix();
        };
}

void ZeliGameCreamIngredMixable::FollowEnabled(bool enabled) {
    // Every collider the mixer takes touches through: the cream's and the mixer's own.
    for (auto* collider : GetNode().GetComponentsInChildren<Platform::BoxCollider2D>(true))
        collider->SetEnabled(enabled);
}

// A point outside is pulled along its line to the centre until it meets the edge. With radii (2,
// 1) and a point 4 to the right of the centre, q is 4, the factor 1/2, and the result lies 2 to
// the right. The early return for radii of 0 also keeps the division valid.
Vec2 ZeliGameCreamIngredMixable::IntoCream(Vec2 p) const {
    if (creamRadii.x <= 0 || creamRadii.y <= 0) return p;
    const Vec2 centre = GetNode().Position().XY() + creamCentre;
    const Vec2 d = p - centre;
    const float q = (d.x / creamRadii.x) * (d.x / creamRadii.x) + (d.y / creamRadii.y) * (d.y / creamRadii.y);
    if (q <= 1) return p;
    return centre + d * (1 / std::sqrt(q));
}

// Without a collider of its own the mixer is judged by its picture's bounds, edges included.
bool ZeliGameCreamIngredMixable::OnMixer(Vec2 world) const {
    VELTO_REQUIRE(srMixer, false);
    auto* collider = srMixer->GetComponent<Platform::BoxCollider2D>();
    if (collider) return collider->OverlapPoint(world);
    const Platform::Bounds b = srMixer->WorldBounds();
    return world.x >= b.Min().x && world.x <= b.Max().x && world.y >= b.Min().y && world.y <= b.Max().y;
}

void ZeliGameCreamIngredMixable::UpdateGameElement(float dt) {
    // Touches come before the step: the next frame's moves mix for as long as this one took.
    _stepDt = dt;
    _mixedThisStep = false;
    Step(_bezier, dt);
    Step(_rawDrop, dt);
}

void ZeliGameCreamIngredMixable::Step(std::optional<Flight>& flight, float dt) {
    // Update stays true while the curve is under way, so the rest runs once, on the step that ends
    // the flight.
    if (!flight || flight->curve.Update(dt)) return;
    // Taken out first: the end callback may start the next flight in the same slot.
    std::function<void()> done = std::move(flight->onDone);
    flight.reset();
    if (done) done();
}

// With no mixer to fly, onDone runs at once so that the caller's sequence goes on. A call during a
// flight starts from where the mixer is now and replaces that flight, whose own onDone is then
// never called.
ZeliGameCreamIngredMixable& ZeliGameCreamIngredMixable::ShowMixer(Vec2 toPos, std::function<void()> onDone) {
    if (!srMixer) {
        if (onDone) onDone();
        return *this;
    }
    _bezier.emplace(srMixer->GetNode().Position().XY(), toPos, kFlightDuration, std::move(onDone));
    _bezier->curve.Cur += [this](Vec2 p) { Velto::TransformExt::SetPos(srMixer->GetNode(), p); };
    return *this;
}

void ZeliGameCreamIngredMixable::ShowRaw(const std::string& id) {
    // Kept even when there is no raw picture, since the layer and the swirl are loaded by this id.
    _curSelectedId = id;
    VELTO_REQUIRE(srRaw);
    if (auto sprite = _resourceCache.CombinePathAndLoad(resourcePrefix, id)) srRaw->sprite = sprite;
    SetAlpha(srRaw, 0);
    srRaw->GetNode().SetActive(true);

    _rawDrop.emplace(_initRawPos + kRawDropFrom, _initRawPos, kFlightDuration, [this] {
        if (_particlePool) _particlePool->Activate(particleRawAdded, srRaw->GetNode().Position());
        if (_sfx) _sfx->PlaySound(sfxRawAdded);
    });
    _rawDrop->curve.Cur += [this](Vec2 p) { Velto::TransformExt::SetPos(srRaw->GetNode(), p); };
    _rawDrop->curve.Time += [this](float t) { SetAlpha(srRaw, t); };
    Velto::TransformExt::SetPos(srRaw->GetNode(), _initRawPos + kRawDropFrom);
}

void ZeliGameCreamIngredMixable::SetReadyToMix() {
    Platform::SpriteRenderer* layer = CurrentLayer();
    if (!layer) return;
    // Slots count from 0 but picture names from 1, so the second slot loads "<id>_mix_2".
    const std::string name = _curSelectedId + "_mix_" + std::to_string(_curMixableIndex + 1);
    const std::string path = Platform::JoinPath({resourcePrefix, name});
    if (auto sprite = _resourceCache.Load(path))
        layer->sprite = sprite;
    else
        Velto::Print::Warn("cant find sprite path = " + path);
    SetAlpha(layer, 0);
    layer->GetNode().SetActive(true);
    // Mix, OnMixing and OnTimerDone do nothing while this is set, so after a finished layer no
    // blending starts until a new flavour is readied here.
    _isCurrentDone = false;
    if (!srSwirl) return;
    if (auto swirl = _resourceCache.CombinePathAndLoad(resourcePrefix, _curSelectedId + "_swirl"))
        srSwirl->sprite = swirl;
    SetAlpha(srSwirl, 0);
    srSwirl->GetNode().SetActive(true);
}

void ZeliGameCreamIngredMixable::Mix(float dt) {
    if (_isCurrentDone) return;
    if (_sfx) _sfx->PlaySoundIfNotPlaying(sfxMixing);
    // At the default speeds a frame of 0.02 seconds turns picture and layer by -0.6 degrees and
    // the swirl by -5.4; 100 such frames fill the 2 seconds of a layer.
    const float degrees = mixRotationSpeed * dt;
    AddRotation(srRaw, degrees);
    AddRotation(CurrentLayer(), degrees);
    AddRotation(srSwirl, swirlSpeed * dt);
    if (_timer) _timer->UpdateTimer(dt);
}

// At t = 0.25 the raw picture has alpha 0.75, the layer 0.25 and the swirl about 0.84.
void ZeliGameCreamIngredMixable::OnMixing(float t) {
    if (_isCurrentDone) return;
    SetAlpha(srRaw, 1 - t);
    SetAlpha(CurrentLayer(), t);
    SetAlpha(srSwirl, SwirlAlpha(t));
}

void ZeliGameCreamIngredMixable::OnTimerDone() {
    if (_isCurrentDone) return;
    _timer->Reset(mixDuration);
    if (_sfx) _sfx->PlaySound(sfxDone);
    if (_particlePool) _particlePool->Activate(particleDone, GetNode().Position());
    // The slot does not advance yet, as the finger may still hold the mixer; OnEndDrag reads this
    // flag and calls OnMixDone.
    _isCurrentDone = true;
    if (srSwirl) srSwirl->GetNode().SetActive(false);
}

void ZeliGameCreamIngredMixable::OnMixDone() {
    // Started before the listeners run, so one that calls ShowMixer overrides this flight.
    if (hideMixerPos) ShowMixer(hideMixerPos->Position().XY());
    const int finished = _curMixableIndex;
    // Listeners still see the finished index as current, and IsDone is still false even for the
    // last layer.
    OnMixingDone(finished);
    ++_curMixableIndex;
    if (_curMixableIndex == static_cast<int>(srMixables.size())) IsDone.Next(true);
}

void ZeliGameCreamIngredMixable::OnBeginDrag(const Platform::PointerEvent& e) {
    if (!CanDrag() || !_touch.Take(e)) return;
    _isFocus = true;
    // Taken by its head or handle, the mixer stays where it is under the finger; a press on the
    // cream beside it brings the beaters there.
    Vec2 point;
    _grab = {0, 0};
    // With the mixer at (1, 2) and a press at (1.5, 1) the offset is (-0.5, 1); a finger at (2, 1)
    // then puts the mixer at (1.5, 2).
    if (srMixer && ToWorld(e, point) && OnMixer(point)) _grab = srMixer->GetNode().Position().XY() - point;
    if (_matToggler) _matToggler->SetSecond();
    if (srMixer && sprMixerOn) srMixer->sprite = sprMixerOn;
    // An effect left from before must go back first, or its only pointer would be overwritten.
    ReleaseMixingParticle();
    if (_particlePool && particleMixerPos)
        _mixingParticle = _particlePool->Activate(particleMixing, particleMixerPos->Position());
}

void ZeliGameCreamIngredMixable::OnDrag(const Platform::PointerEvent& e) {
    if (!_touch.Owns(e)) return;
    if (_mixingParticle && particleMixerPos) {
        const Platform::Vec3 at = particleMixerPos->Position();
        _mixingParticle->SetPosition({at.x, at.y, _mixingParticle->Position().z});
    }
    Vec2 point;
    // Checked again because the mixer can be disabled in the middle of a drag.
    if (!CanDrag() || !_isFocus || !ToWorld(e, point)) return;
    if (srMixer) Velto::TransformExt::SetPos(srMixer->GetNode(), IntoCream(point + _grab));
    // One frame's time per frame: extra moves in the frame only move the mixer.
    if (std::exchange(_mixedThisStep, true)) return;
    Mix(_stepDt);
}

// There is no CanDrag test here: a mixer disabled while held must still give up the finger, its
// material and its effect. The timer is left alone, so a layer let go half-way goes on from there
// at the next drag.
void ZeliGameCreamIngredMixable::OnEndDrag(const Platform::PointerEvent& e) {
    if (!_touch.Owns(e)) return;
    _touch.Release();
    const bool wasMixing = _isFocus;
    if (_matToggler) _matToggler->SetFirst();
    if (srMixer && sprMixerOn && _mixerIdle) srMixer->sprite = _mixerIdle;
    _isFocus = false;
    ReleaseMixingParticle();
    if (wasMixing && _isCurrentDone) OnMixDone();
}

void ZeliGameCreamIngredMixable::SetMaterial(Platform::Material m) {
    if (VELTO_CONFIGURED(srRaw)) srRaw->material = m;
    for (Platform::SpriteRenderer* layer : srMixables)
        if (layer) layer->material = m;
}

void ZeliGameCreamIngredMixable::ReleaseMixingParticle() {
    if (_mixingParticle) _mixingParticle->Release();
    _mixingParticle = nullptr;
}

// Null once the index has passed the last layer, and also for an unset entry, so callers have to
// check.
Platform::SpriteRenderer* ZeliGameCreamIngredMixable::CurrentLayer() const {
    if (_curMixableIndex < 0 || _curMixableIndex >= static_cast<int>(srMixables.size())) return nullptr;
    return srMixables[static_cast<std::size_t>(_curMixableIndex)];
}

// Returns false and leaves out untouched without a controller or camera; drags then neither move
// the mixer nor mix.
bool ZeliGameCreamIngredMixable::ToWorld(const Platform::PointerEvent& e, Vec2& out) const {
    const Platform::Camera* camera = _gc ? _gc->renderCamera : nullptr;
    if (!camera) return false;
    out = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}).XY();
    return true;
}

}  // namespace Tiko::IceCream
