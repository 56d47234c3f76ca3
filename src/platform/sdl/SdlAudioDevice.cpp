#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/base/Log.h"

namespace Platform::Sdl {

// A clip is either decoded whole (a chunk) or, when long, a stream SDL_mixer decodes as it plays.
struct SdlAudioDevice::Decoded {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    explicit Decoded(Mix_Chunk* c) : chunk(c) {}
    explicit Decoded(Mix_Music* m) : music(m) {}
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    ~Decoded() { Free(); }
    void Free() {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);  // halts it first if it is the one playing
        chunk = nullptr;
        music = nullptr;
    }
};

namespace {
unsigned g_nextSerial = 1;

void SDLCALL Fill(void* arg, Uint8* stream, int len) {
    // SDL_mixer has put the streamed music, if any, into the stream (it has no channel of its own
    // playing); our voices go on top of it, and the sum through our limiter.
    auto* mixer = static_cast<AudioMixer*>(arg);
    const auto frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(mixer->GetOptions().channels);
    mixer->RenderOnto(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / frameBytes);
}

int MixerVolume(float volume) {
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn(std::string("audio: no sound output (") + SDL_GetError() + "); the game runs silently");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warn(std::string("audio: no sound output (") + Mix_GetError() + "); the game runs silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Every voice is ours: SDL_mixer only decodes, and hands its output callback to our mixer.
    Mix_AllocateChannels(0);
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
    if (!device->_mixer) {
        Log::Warn("audio: the sound output is not 16-bit; the game runs silently");
        return nullptr;
    }
    Mix_SetPostMix(Fill, device->_mixer.get());
    return device;
}

SdlAudioDevice::SdlAudioDevice() : _serial(g_nextSerial++) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) && format == AUDIO_S16SYS && channels > 0 &&
        channels <= AudioMixer::kMaxChannels) {
        _bytesPerFrame = channels * static_cast<int>(sizeof(std::int16_t));
        _bytesPerSecond = freq * _bytesPerFrame;
        _mixer = std::make_unique<AudioMixer>(AudioMixer::Options{.rate = freq, .channels = channels});
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    if (_mixer) _mixer->StopAll();
    for (auto& weak : _decoded)
        if (auto d = weak.lock()) d->Free();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Load(const std::string& file, AudioClip& clip) {
    // A music loop decoded whole is megabytes (38 s are 6.7 MB); streamed, it is a file and a
    // decoder's few kilobytes. Effects are short and must start at once: they are decoded.
    float headerLength = 0;
    std::shared_ptr<Decoded> decoded;
    if (ReadSoundLength(file, headerLength) && headerLength >= kStreamFromSeconds) {
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        if (!music) return false;
        decoded = std::make_shared<Decoded>(music);
        clip.length = headerLength;
    } else {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) return false;
        decoded = std::make_shared<Decoded>(chunk);
        clip.length =
            _bytesPerSecond > 0 ? static_cast<float>(static_cast<double>(chunk->alen) / _bytesPerSecond) : 0;
    }
    std::erase_if(_decoded, [](const std::weak_ptr<Decoded>& w) { return w.expired(); });
    _decoded.push_back(decoded);
    clip.data = decoded;
    clip.decoder = _serial;
    return true;
}

bool SdlAudioDevice::IsStreamed(const AudioClip& clip) const {
    if (!clip.data || clip.decoder != _serial) return false;
    return static_cast<const Decoded*>(clip.data.get())->music != nullptr;
}

bool SdlAudioDevice::IsStreaming(int voice) const {
    return voice >= kFirstStreamVoice && voice == _streamVoice && !_streaming.expired();
}

std::size_t SdlAudioDevice::DecodedBytes() const {
    std::size_t n = 0;
    for (const auto& weak : _decoded)
        if (const auto d = weak.lock(); d && d->chunk) n += d->chunk->alen;
    return n;
}

int SdlAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    if (!clip.data || clip.decoder != _serial || !_mixer) return 0;
    auto* decoded = static_cast<const Decoded*>(clip.data.get());
    if (decoded->music) {
        // SDL_mixer streams one piece of music at a time: a new one takes the place of the last.
        Mix_VolumeMusic(MixerVolume(volume));
        if (Mix_PlayMusic(decoded->music, loop ? -1 : 1) != 0) return 0;
        _streamVoice = _nextStreamVoice;
        _nextStreamVoice = _nextStreamVoice == 0x7fffffff ? kFirstStreamVoice : _nextStreamVoice + 1;
        _streaming = std::static_pointer_cast<const Decoded>(clip.data);
        return _streamVoice;
    }
    if (!decoded->chunk) return 0;
    return _mixer->Play({.owner = clip.data,
                         .samples = reinterpret_cast<const std::int16_t*>(decoded->chunk->abuf),
                         .frames = decoded->chunk->alen / static_cast<Uint32>(_bytesPerFrame)},
                        volume, loop);
}

void SdlAudioDevice::Stop(int voice) {
    if (IsStreaming(voice)) {
        Mix_HaltMusic();
        _streamVoice = 0;
        return;
    }
    if (_mixer) _mixer->Stop(voice);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (IsStreaming(voice)) {
        Mix_VolumeMusic(MixerVolume(volume));
        return;
    }
    if (_mixer) _mixer->SetVolume(voice, volume);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    if (voice >= kFirstStreamVoice) return IsStreaming(voice) && Mix_PlayingMusic() != 0;
    return _mixer && _mixer->IsPlaying(voice);
}

}  // namespace Platform::Sdl
