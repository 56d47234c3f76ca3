/*
 * Plays named effects on a pool of channels copied from one template. PlaySound finds the clip,
 * takes the first idle channel and lists it in _currentPlaying. UpdateAudio steps the listed
 * channels, and a channel's reset raises OnDeactivated, which takes it off the list again. The
 * front of the list is therefore the oldest sound, the one given up when room is needed and the
 * wanted name is not playing.
 */
#include "audio/VSfxManager.h"

#include <algorithm>

#include "core/Print.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/scene/Node.h"

namespace Velto::Audio {

void VSfxManager::InitAudioManager() {
    if (isPreLoad)
        for (auto& clip : Platform::Resources::LoadAllClips(path)) _audioClips[clip->name] = clip;

    for (int i = 0; i < sfxChannel; ++i) {
        Platform::Node& node = soundTemplate.Instantiate(GetNode());
        auto* sound = node.GetComponent<VSound>();
        // Every channel is copied from the same template, so trying the remaining ones would fail
        // in the same way.
        if (!sound) {
            Platform::Log::Error("sfx: the sound template " + soundTemplate.name + " has no VSound");
            Platform::Node::Destroy(&node);
            break;
        }
        sound->InitSound();
        // Runs inside ResetSound, so _currentPlaying can shrink during any call that resets a
        // channel.
        _channelResets.push_back(sound->OnDeactivated +=
                                 [this, sound] { std::erase(_currentPlaying, sound); });
        _sources.push_back(sound);
    }
    _currentPlaying.reserve(_sources.size());
    _updateWork.reserve(_sources.size());
    // A channel's own volume starts at 0, so effects would stay silent without this.
    SetVolume(1);
}

void VSfxManager::SetVolume(float volume) {
    _volume = volume;
    for (VSound* s : _sources) s->SetVolume(volume);
}

void VSfxManager::OnChangeScene(const Platform::Scene& scene) {
    for (VSound* s : _currentPlaying) s->ForgetStopCallbackOfOtherScene(scene.handle);
}

void VSfxManager::UpdateAudio(float dt) {
    // Stop callbacks may stop, start or recycle channels while we walk, so walk a copy and skip
    // channels that went idle on the way.
    _updateWork.assign(_currentPlaying.begin(), _currentPlaying.end());
    for (VSound* s : _updateWork)
        if (s->IsPlaying()) s->UpdateSound(dt);
}

void VSfxManager::PlaySound(std::string_view name, std::optional<PlayOptions> options,
                            std::function<void()> onStopCallback) {
    if (name.empty()) return;
    auto clip = GetAudioClip(name);
    if (!clip) {
        Print::Log(Print::ColorName{"yellow"}, "sfx:", name, "not found");
        return;
    }
    VSound* sound = GetAvailableSound();
    if (!sound) return;
    sound->PlaySound(clip, options, std::move(onStopCallback));
    AddToCurPlaying(*sound);
}

void VSfxManager::PlaySound(std::string_view name, bool shouldRecycle, std::function<void()> onStopCallback) {
    if (shouldRecycle) ReleaseCurrentPlaying(name);
    PlaySound(name, std::nullopt, std::move(onStopCallback));
}

void VSfxManager::PlayRecycleSound(std::string_view name) {
    ReleaseCurrentPlaying(name);
    PlaySound(name);
}

void VSfxManager::PlayAfterStop(std::string_view name) {
    StopCurrentPlaying(name);
    PlaySound(name);
}

void VSfxManager::PlaySoundIfNotPlaying(std::string_view name) {
    // A sound still waiting out its start delay counts as playing, since its clip is already on
    // the channel.
    if (!IsSoundPlaying(name)) PlaySound(name);
}

void VSfxManager::StopAllAudio() {
    // Walks _sources because each reset erases from _currentPlaying. Resetting an idle channel is
    // harmless to that list: there is nothing to erase.
    for (VSound* s : _sources) s->ResetSound();
}

void VSfxManager::StopAudioByName(std::string_view name) {
    for (VSound* s : _sources)
        if (s->AudioName() == name) s->ResetSound();
}

bool VSfxManager::IsSoundPlaying(std::string_view name) const {
    return GetPlayingSound(name) != nullptr;
}

VSound* VSfxManager::GetPlayingSound(std::string_view name) const {
    for (VSound* s : _currentPlaying)
        if (s->AudioName() == name) return s;
    return nullptr;
}

VSound* VSfxManager::GetAvailableSound() const {
    for (VSound* s : _sources)
        if (!s->IsPlaying()) return s;
    return nullptr;
}

std::shared_ptr<const Platform::AudioClip> VSfxManager::GetAudioClip(std::string_view name) {
    return GetCachedClip(_audioClips, path, name);
}

void VSfxManager::ReleaseCurrentPlaying(std::string_view name) {
    // With 16 channels and 15 busy nothing is stopped; with all 16 busy one is, and the play that
    // follows takes its place.
    if (!GetAvailableSound()) StopCurrentPlaying(name);
}

void VSfxManager::StopCurrentPlaying(std::string_view name) {
    // When several channels play this name, the one started first is found and stopped.
    VSound* sound = GetPlayingSound(name);
    if (!sound && !_currentPlaying.empty()) sound = _currentPlaying.front();
    if (sound) sound->ResetSound();
}

void VSfxManager::AddToCurPlaying(VSound& sound) {
    // A channel listed twice would be stepped twice a frame, and its start delay would run at
    // double speed.
    if (std::find(_currentPlaying.begin(), _currentPlaying.end(), &sound) == _currentPlaying.end())
        _currentPlaying.push_back(&sound);
}

}  // namespace Velto::Audio
