#pragma once

#include <optional>
#include <string>
#include <vector>

#include "audio/AudioClips.h"
#include "audio/BgmsData.h"
#include "audio/IAudioManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/NodeTemplate.h"

namespace Velto::Audio {

class VSound;

/// Background music: picks a set of tracks by the name of each loaded scene and plays its tracks one
/// after the other, round and round, on a single channel.
class VBgmManager : public Platform::Component, public IAudioManager {
  public:
    /// A node with a VSound and an audio source; the music channel is one copy of it.
    Platform::NodeTemplate soundTemplate;
    /// Searched in order: the first set for the scene, or the first global one, wins.
    std::vector<BgmsData> bgms;
    /// Resource folder of the music clips, all loaded at start.
    std::string path = "audio/bgm";

    /// The music channel's loudness. It stays 0, and the music silent, until someone sets it.
    float Volume() const override;
    void SetVolume(float volume) override;
    void InitAudioManager() override;
    /// Reloading a scene, or a scene without a set, keeps the music that plays; so does a global set.
    void OnChangeScene(const Platform::Scene& scene) override;
    void UpdateAudio(float dt) override;

    /// Starts the track from its beginning on the music channel.
    void Play(const BgmData& bgmData);

  private:
    VSound* _sound = nullptr;
    AudioClipMap _audioClips;
    int _bgmCount = 0;
    std::optional<BgmsData> _curPlaying;
};

}  // namespace Velto::Audio
