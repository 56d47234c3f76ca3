/*
 * Replaces the flowing stream with knocking and opening. OnPourBegin starts a ping-pong that moves
 * the shell picture; when it finishes, the update calls Crack, which swaps the whole egg for its
 * two halves and moves to the opening place. Open then parts the halves and hands over to the
 * base's OnPourDone. Each stage is started by the end of the one before it.
 */
#include "food/TikoFoodGamePourableEgg.h"

#include "audio/VSfxManager.h"
#include "input/VParticlePool.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"
#include "tween/Timing.h"

namespace Tiko::Food {

namespace {

void Show(Platform::SpriteRenderer* renderer, bool shown) {
    if (!renderer) return;
    renderer->SetEnabled(shown);
    // An enabled renderer on an inactive node would stay invisible, so showing activates the node
    // too; hiding leaves the node alone.
    if (shown) renderer->GetNode().SetActive(true);
}

}  // namespace

void TikoFoodGamePourableEgg::InitGameElement(TikoFoodGameController& gc) {
    TikoFoodGamePourableBase::InitGameElement(gc);
    Show(srCrackedTop, false);
    Show(srCrackedBottom, false);
}

void TikoFoodGamePourableEgg::UpdateGameElement(float dt) {
    TikoFoodGamePourableBase::UpdateGameElement(dt);
    auto done = _pingPong.Step([dt](Velto::Tween::VPingPong& p) {
        p.Update(dt);
        return p.IsFinished();
    });
    if (done) Crack();
}

void TikoFoodGamePourableEgg::OnPourBegin() {
    // Four legs down onto the rim and back up.
    auto& knock = _pingPong.Emplace(0.0f, 1.0f, 0.2f, 4);
    knock.Current += [this, &knock](float t) {
        if (!_pingPong.IsCurrent(knock) || !content) return;
        const Platform::Vec3 egg = GetNode().Position();
        Platform::Node& shell = content->GetNode();
        // Only the picture moves, half a unit down at t = 1. It is placed relative to the egg's
        // own node, so at t = 0 it is back at that node's x and y.
        shell.SetPosition({egg.x, egg.y - 0.5f * t, shell.Position().z});
    };
}

void TikoFoodGamePourableEgg::Crack() {
    if (content) content->SetEnabled(false);
    Show(srCrackedTop, true);
    Show(srCrackedBottom, true);
    if (_sfx) _sfx->PlaySound(sfxCracking);
    MoveData data(pourMoveDuration, [this] { Open(); });
    if (crackOpenPos)
        Move(*crackOpenPos, std::move(data));
    else
        Move(GetNode().Position().XY(), std::move(data));
}

void TikoFoodGamePourableEgg::Open() {
    // The halves part about the world's centre line, where the bowl stands.
    auto place = [](Platform::SpriteRenderer* half, float x, float degrees) {
        if (!half) return;
        Platform::Node& n = half->GetNode();
        const Platform::Vec3 cur = n.Position();
        n.SetPosition({x, cur.y, cur.z});
        n.SetLocalRotation(degrees);
    };
    Lerp(
        0, 1, Velto::Tween::Timing(0.3f),
        [this, place](float t) {
            // The halves mirror each other. With the default offset 2 and rotation 30, t = 0.5
            // puts the top at x = -1 turned -15 degrees, and the bottom at x = 1 turned 15.
            place(srCrackedTop, -t * crackOpenOffsetX, -t * crackOpenRotation);
            place(srCrackedBottom, t * crackOpenOffsetX, t * crackOpenRotation);
        },
        [this] {
            if (_particlePool) _particlePool->Activate(particleCracked, GetNode().Position());
            // False leaves pourTarget's angle as it is during the flight out.
            OnPourDone(false);
        });
}

void TikoFoodGamePourableEgg::ForceDone() {
    // A ping-pong left in the slot could still finish at a later update and crack an egg that is
    // already done.
    _pingPong.Clear();
    TikoFoodGamePourableBase::ForceDone();
}

}  // namespace Tiko::Food
