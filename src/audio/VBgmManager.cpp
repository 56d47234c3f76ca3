/*
 * Plays a set of tracks, chosen by scene name, on one channel. OnChangeScene picks the set and
 * starts its first track; UpdateAudio steps the channel while it is busy and starts the next track
 * once it is idle. InitAudioManager has to run before music can be heard, because it loads the
 * clips and makes the channel.
 */
#include "audio/VBgmManager.h"

#include "audio/VSound.h"
#include "platform/base/Log.h"
#include "platform/io/Resources.h"
#include "platform/scene/Node.h"

namespace Velto::Audio {

void VBgmManager::InitAudioManager() {
    Platform::Node& node = soundTemplate.Instantiate(GetNode());
    for (auto& clip : Platform::Resources::LoadAllClips(path)) _audioClips[clip->name] = clip;
    _sound = node.GetComponent<VSound>();
    // A null _sound is a state the other methods allow for: they check it before use, so music is
    // just silent.
    if (!_sound) {
        Platform::Log::Error("bgm: the sound template " + soundTemplate.name + " has no VSound");
        Platform::Node::Destroy(&node);
        return;
    }
    _sound->InitSound();
}

float VBgmManager::Volume() const {
    return _sound ? _sound->Volume() : 0.0f;
}

void VBgmManager::SetVolume(float volume) {
    if (_sound) _sound->SetVolume(volume);
}

void VBgmManager::OnChangeScene(const Platform::Scene& scene) {
    const BgmsData* found = nullptr;
    for (const BgmsData& set : bgms)
        if (set.Matches(scene.name) || set.isGlobal) {
            found = &set;
            break;
        }
    if (!found) return;
    if (_curPlaying && (_curPlaying->isGlobal || _curPlaying->Matches(scene.name))) return;
    _curPlaying = *found;
    _bgmCount = 0;
    if (!_curPlaying->bgms.empty()) Play(_curPlaying->bgms.front());
}

void VBgmManager::UpdateAudio(float dt) {
    if (!_curPlaying || !_sound) return;
    // The channel turns idle inside UpdateSound when its clip has ended, so the next track starts
    // one update later.
    if (_sound->IsPlaying()) {
        _sound->UpdateSound(dt);
        return;
    }
    const auto tracks = static_cast<int>(_curPlaying->bgms.size());
    if (tracks == 0) return;
    // With 3 tracks the index runs 0, 1, 2, 0; a single track stays at 0 and repeats.
    _bgmCount = _bgmCount + 1 >= tracks ? 0 : _bgmCount + 1;
    Play(_curPlaying->bgms[static_cast<std::size_t>(_bgmCount)]);
}

void VBgmManager::Play(const BgmData& bgmData) {
    if (!_sound) return;
    auto it = _audioClips.find(bgmData.name);
    // Even a track without a clip ends the one before: the new set must not go on with the old music.
    // The update then moves on to the next track.
    _sound->ResetSound();
    if (it == _audioClips.end() || !it->second) return;
    _sound->PlaySound(it->second, std::nullopt);
}

}  // namespace Velto::Audio
