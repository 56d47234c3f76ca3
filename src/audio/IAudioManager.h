#pragma once

#include "platform/scene/SceneManager.h"

namespace Velto::Audio {

/// One of the audio system's players. The system starts it, tells it every loaded scene and steps it.
class IAudioManager {
  public:
    virtual ~IAudioManager() = default;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    /// Once, when the audio system is created.
    virtual void InitAudioManager() = 0;
    /// After every scene load, the first scene included.
    virtual void OnChangeScene(const Platform::Scene& scene) = 0;
    virtual void UpdateAudio(float dt) = 0;
};

}  // namespace Velto::Audio
