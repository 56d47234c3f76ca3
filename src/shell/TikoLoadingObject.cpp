/*
 * Feeds the frames of an animation into an image, with Init starting the playback and Update
 * advancing it.
 */
#include "shell/TikoLoadingObject.h"

#include "platform/ui/Graphic.h"

namespace Tiko {

void TikoLoadingObject::Init() {
    _animController.emplace(std::vector<Velto::Generic::AnimData>{animData});
    // Subscribed before Play, so a frame sent on starting is not missed.
    _frames = _animController->CurSprite += [this](std::shared_ptr<const Platform::Sprite> s) {
        if (imgActor && s) imgActor->sprite = std::move(s);
    };
    _animController->Play(animId);
}

void TikoLoadingObject::Update(float dt) {
    if (_animController) _animController->Update(dt);
}

}  // namespace Tiko
