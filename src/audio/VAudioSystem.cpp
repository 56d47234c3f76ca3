/*
 * Gathers the audio managers under its node once, then passes scene changes and frame steps on to
 * them in the order found; InitSystem comes first, because it fills the list the others walk.
 */
#include "audio/VAudioSystem.h"

#include "core/VEngine.h"
#include "platform/scene/Node.h"

namespace Velto::Audio {

void VAudioSystem::InitSystem() {
    _audioManagers = GetNode().GetComponentsInChildren<IAudioManager>(true);
    for (IAudioManager* m : _audioManagers) m->InitAudioManager();
}

void VAudioSystem::StartSystem(VEngine& engine) {
    _changeScene = engine.OnChangeScene += [this](const ChangeSceneEv& ev) {
        for (IAudioManager* m : _audioManagers) m->OnChangeScene(ev.Scene());
    };
}

void VAudioSystem::UpdateSystem(float dt) {
    for (IAudioManager* m : _audioManagers) m->UpdateAudio(dt);
}

}  // namespace Velto::Audio
