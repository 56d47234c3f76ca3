/*
 * Types a conversation into a bubble and moves that bubble on and off the screen. Init builds the
 * controller and subscribes to it; from then on text and button changes arrive through its events,
 * while StartTyping, Skip and Next are only passed along. The Show calls and the animated hides
 * end in MoveTo, and Update advances typing and movement side by side. Before Init there is no
 * controller, so SetModel and the typing calls do nothing.
 */
#include "dialogue/TikoDialogue.h"

#include <utility>

#include "core/Configured.h"
#include "core/ISceneStarter.h"
#include "core/VEngine.h"
#include "locale/VLocaleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace Tiko {

namespace {

// Bubbles type faster than the writer's default: a child waits for every chunk.
constexpr float kBubbleTypeDuration = 0.02f;
constexpr float kMoveDuration = 0.2f;

}  // namespace

void TikoDialogue::Init(Velto::ISceneStarter& sceneStarter, Platform::Camera& camera) {
    _renderCamera = &camera;
    Velto::VEngine* engine = sceneStarter.Engine();
    _localeSys = engine ? engine->GetSystem<Velto::VLocaleSystem>(true) : nullptr;
    // Gathered once, so a renderer added to the bubble later does not count in MaxBounds or the
    // screen anchors built on it.
    _renderers = GetNode().GetComponentsInChildren<Platform::SpriteRenderer>(false);

    // Old subscriptions go first, because the assignment below destroys the controller they were
    // made on.
    _subs.clear();
    Controller = std::make_unique<TikoDialogueController>(
        TikoDialogueController::Options{.TypeDuration = kBubbleTypeDuration});
    _subs.emplace_back(Controller->CurText.Subscribe([this](const std::string& t) {
        if (VELTO_CONFIGURED(txt)) txt->text = t;
    }));
    _subs.emplace_back(Controller->OnComplete += [this](int) {
        if (VELTO_CONFIGURED(btnNext)) btnNext->SetActive(false);
    });
    _subs.emplace_back(Controller->OnWriterDone += [this](int) {
        if (VELTO_CONFIGURED(btnSkip)) btnSkip->SetActive(false);
        TryShowOrHideBtnNext();
    });
    _subs.emplace_back(Controller->OnNext += [this](int) {
        if (VELTO_CONFIGURED(btnSkip)) btnSkip->SetActive(true);
        TryShowOrHideBtnNext();
    });

    // ResetTransform returns to these. One axis is enough, since SetScale applies a single factor
    // to all three.
    _initScale = GetNode().LocalScale().x;
    if (txt) {
        _initFontSize = txt->fontSize;
        txt->text.clear();
    }
    GetNode().SetActive(false);
}

TikoDialogue& TikoDialogue::SetModel(const TikoDialogueConfig& config) {
    if (!Controller) return *this;
    const std::string lang = _localeSys ? _localeSys->SelectedLang.Value() : std::string();
    const TikoDialogueModel* model = config.GetModelByLanguage(lang);
    // A language the conversation was not written in shows nothing rather than another language.
    Controller->SetModel(model ? model->chunks : std::vector<TikoDialogueChunkModel>{});
    return *this;
}

void TikoDialogue::StartTyping() {
    if (Controller) Controller->Start();
}

void TikoDialogue::Skip() {
    if (Controller) Controller->Skip();
}

void TikoDialogue::Next() {
    if (Controller) Controller->Next();
}

TikoDialogue& TikoDialogue::EnableNext(bool flag) {
    _canNext = flag;
    TryShowOrHideBtnNext();
    return *this;
}

TikoDialogue& TikoDialogue::ResetTransform() {
    SetFontSize(_initFontSize);
    SetScale(_initScale);
    return *this;
}

TikoDialogue& TikoDialogue::SetFontSize(int size) {
    if (VELTO_CONFIGURED(txt)) txt->fontSize = size;
    return *this;
}

TikoDialogue& TikoDialogue::SetScale(float scale) {
    GetNode().SetLocalScale({scale, scale, scale});
    return *this;
}

void TikoDialogue::Show(Platform::Vec2 pos, Platform::Vec2 offset, Callback onDone) {
    GetNode().SetActive(true);
    MoveTo(pos + offset, pos, {0, 1}, std::move(onDone));
}

// The pivot lifts the bubble by half its height, so its lower edge meets the screen's. With the
// bottom at y = -5, half height 1 and offset 0.5 it rests at -3.5, coming from -4.5.
void TikoDialogue::ShowAtBottomScreen(float offset, Callback onDone) {
    Show(GetAnchorPos({0.5f, 0}, {0, 1}, {0, offset}), {0, -1}, std::move(onDone));
}

// The offset is added here too, so a negative one lowers the bubble into view: top 5, half height
// 1, offset -0.5 give 3.5.
void TikoDialogue::ShowAtTopScreen(float offset, Callback onDone) {
    Show(GetAnchorPos({0.5f, 1}, {0, -1}, {0, offset}), {0, 1}, std::move(onDone));
}

void TikoDialogue::ShowAtRight(const Platform::SpriteRenderer& srBounds) {
    const Platform::Bounds b = srBounds.WorldBounds();
    const float halfWidth = MaxBounds().extents.x;
    Show({b.Max().x + halfWidth, b.center.y}, {1, 0});
}

void TikoDialogue::Hide() {
    GetNode().SetActive(false);
}

void TikoDialogue::HideToTop(Callback onDone) {
    MoveTo(GetNode().Position().XY(), GetAnchorPos({0.5f, 1}, {0, 1}, {0, 0}), {0, -2},
           [this, onDone = std::move(onDone)] {
               Hide();
               if (onDone) onDone();
           });
}

void TikoDialogue::HideToBottom(Callback onDone) {
    MoveTo(GetNode().Position().XY(), GetAnchorPos({0.5f, 0}, {0, 1}, {0, 0}), {0, 2},
           [this, onDone = std::move(onDone)] {
               Hide();
               if (onDone) onDone();
           });
}

// The pivot counts in half sizes: 0 centres that axis on the anchor, 1 or -1 shifts it by half the
// bubble. Without a camera the viewport position is used as world coordinates.
Platform::Vec2 TikoDialogue::GetAnchorPos(Platform::Vec2 viewportPos, Platform::Vec2 pivot,
                                          Platform::Vec2 offset) const {
    const Platform::Vec2 world =
        _renderCamera ? _renderCamera->ViewportToWorldPoint({viewportPos.x, viewportPos.y, 0}).XY()
                      : viewportPos;
    const Platform::Vec3 half = MaxBounds().extents;
    return {world.x + pivot.x * half.x + offset.x, world.y + pivot.y * half.y + offset.y};
}

// Jumps to the start at once and keeps the node's depth. The control is a shift from the middle of
// the path, not a world position. A move in progress is replaced, and its callback goes with it.
void TikoDialogue::MoveTo(Platform::Vec2 from, Platform::Vec2 to, Platform::Vec2 control, Callback onDone) {
    const float z = GetNode().Position().z;
    GetNode().SetPosition({from.x, from.y, z});
    const Platform::Vec2 mid{(from.x + to.x) * 0.5f + control.x, (from.y + to.y) * 0.5f + control.y};
    _mover = std::make_unique<Velto::Tween::VBezierCurve>(from, to, mid, kMoveDuration);
    _mover->Cur += [this, z](Platform::Vec2 p) { GetNode().SetPosition({p.x, p.y, z}); };
    _mover->OnDone += [this, onDone = std::move(onDone)] {
        // Keep the callback: dropping the mover destroys this lambda.
        Callback done = onDone;
        // Cleared before the callback runs, or a move started from inside it would be thrown away
        // here.
        _mover.reset();
        if (done) done();
    };
}

// With three chunks the button goes at index 2. An empty conversation counts as being on its last
// chunk from the outset (-1 >= -1), so it stays hidden there too.
void TikoDialogue::TryShowOrHideBtnNext() {
    VELTO_REQUIRE(btnNext);
    // Shown beside Skip while a chunk types too: a reader who knows the line may move on at once.
    btnNext->SetActive(_canNext && Controller && !Controller->IsLastChunk());
}

Platform::Bounds TikoDialogue::MaxBounds() const {
    // Grown from the first renderer, not from the world origin: the bubble's size must not depend
    // on where it stands.
    bool any = false;
    Platform::Bounds out{};
    for (const Platform::SpriteRenderer* r : _renderers) {
        if (!r) continue;
        if (!any)
            out = r->WorldBounds();
        else
            out.Encapsulate(r->WorldBounds());
        any = true;
    }
    return out;
}

void TikoDialogue::OnPointerClick(const Platform::PointerEvent&) {
    OnTap();
}

void TikoDialogue::Update(float dt) {
    if (Controller) Controller->Update(dt);
    if (_mover) _mover->Update(dt);
}

}  // namespace Tiko
