#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace Platform {

/// A sound loaded from the asset folder. Knows its length so that headless runs can tell when it ends.
struct AudioClip {
    std::string name;            // file name without extension
    float length = 0;            // seconds
    std::shared_ptr<void> data;  // the audio device's decoded sound; empty when headless
    unsigned decoder = 0;        // id of the device that filled data (devices number themselves); 0: none
};

/// Plays clips. The SDL backend mixes them for real; headless, a simulated device only keeps time.
class IAudioDevice {
  public:
    virtual ~IAudioDevice() = default;
    /// Returns a voice id (> 0) or 0 when nothing could be played.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    /// Advances simulated time (real devices ignore it).
    virtual void Advance(float dt) = 0;
    /// Holds every voice, music included, where it is (true) or lets them play on (false): the game
    /// is silent while it waits for the screen to turn or sits in the background. The simulated
    /// device keeps no time of its own, so it has nothing to hold.
    virtual void Hold(bool) {}
    /// Decodes a sound file into clip.data and sets its length; false when it can't.
    virtual bool Load(const std::string& file, AudioClip& clip) = 0;
};

/// The one audio device the game plays through. Until the backend installs its own, a simulated device
/// keeps time, so that code and tests behave the same with and without sound.
class Audio {
  public:
    /// Installs a device; nullptr installs a fresh simulated one. Voices of the old device end with it.
    static void SetDevice(std::unique_ptr<IAudioDevice> device);
    static IAudioDevice& Device();
    /// Changes with every SetDevice, so voice ids and decoded data of an old device are never
    /// mistaken for the current one's.
    static unsigned Generation();
};

/// Length in seconds of a WAV (PCM or float) or Ogg Vorbis file, read from its headers without
/// decoding; false when the file is missing or not one of those.
bool ReadSoundLength(const std::filesystem::path& file, float& seconds);

}  // namespace Platform
