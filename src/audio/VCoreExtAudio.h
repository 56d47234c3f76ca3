#pragma once

#include "audio/VAudioSystem.h"
#include "audio/VBgmManager.h"
#include "audio/VSfxManager.h"
#include "core/VEngine.h"

// The audio shortcuts live with the audio library: the core cannot know about it.
namespace Velto::VCoreExt {

inline Audio::VAudioSystem* GetAudioSystem(const VEngine& engine) {
    return engine.GetSystem<Audio::VAudioSystem>(true);
}

/// Game components take the manager once when they initialise and keep it.
inline Audio::VSfxManager* GetSfxManager(const VEngine& engine) {
    Audio::VAudioSystem* audio = GetAudioSystem(engine);
    return audio ? audio->GetManager<Audio::VSfxManager>() : nullptr;
}

inline Audio::VBgmManager* GetBgmManager(const VEngine& engine) {
    Audio::VAudioSystem* audio = GetAudioSystem(engine);
    return audio ? audio->GetManager<Audio::VBgmManager>() : nullptr;
}

}  // namespace Velto::VCoreExt
