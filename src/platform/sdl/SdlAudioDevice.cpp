#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace Platform::Sdl {

// A clip is either decoded whole (a chunk) or, when long, a stream the mixer decodes as it plays.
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
    bool Empty() const { return !chunk && !music; }
};

namespace {
unsigned g_nextSerial = 1;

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
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::SdlAudioDevice() : _serial(g_nextSerial++) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels))
        _bytesPerSecond = freq * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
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

std::size_t SdlAudioDevice::DecodedBytes() const {
    std::size_t n = 0;
    for (const auto& weak : _decoded)
        if (const auto d = weak.lock(); d && d->chunk) n += d->chunk->alen;
    return n;
}

bool SdlAudioDevice::IsStreamed(const AudioClip& clip) const {
    if (!clip.data || clip.decoder != _serial) return false;
    return static_cast<const Decoded*>(clip.data.get())->music != nullptr;
}

int SdlAudioDevice::ChannelOf(int voice) const {
    if (voice <= 0 || voice == _streamVoice) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (_voiceOn[static_cast<std::size_t>(ch)] == voice) return ch;
    return -1;
}

int SdlAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    if (!clip.data || clip.decoder != _serial) return 0;
    auto* decoded = static_cast<const Decoded*>(clip.data.get());
    if (decoded->Empty()) return 0;
    if (decoded->music) {
        // The mixer streams one piece of music at a time: a new one takes the place of the last.
        Mix_VolumeMusic(MixerVolume(volume));
        if (Mix_PlayMusic(decoded->music, loop ? -1 : 1) != 0) return 0;
        _streamVoice = NextVoice();
        _streaming = std::static_pointer_cast<const Decoded>(clip.data);
        return _streamVoice;
    }
    // Choosing the channel ourselves lets its volume be set before the mixer hears a single sample.
    int ch = 0;
    while (ch < kChannels && Mix_Playing(ch)) ++ch;
    if (ch == kChannels) return 0;
    Mix_Volume(ch, MixerVolume(volume));
    if (Mix_PlayChannel(ch, decoded->chunk, loop ? -1 : 0) < 0) return 0;
    const int voice = NextVoice();
    _voiceOn[static_cast<std::size_t>(ch)] = voice;
    return voice;
}

int SdlAudioDevice::NextVoice() {
    const int voice = _nextVoice;
    _nextVoice = _nextVoice == 0x7fffffff ? 1 : _nextVoice + 1;
    return voice;
}

bool SdlAudioDevice::IsStreaming(int voice) const {
    return voice > 0 && voice == _streamVoice && !_streaming.expired();
}

void SdlAudioDevice::Stop(int voice) {
    if (IsStreaming(voice)) {
        Mix_HaltMusic();
        _streamVoice = 0;
        return;
    }
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    _voiceOn[static_cast<std::size_t>(ch)] = 0;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (IsStreaming(voice)) Mix_VolumeMusic(MixerVolume(volume));
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    if (IsStreaming(voice)) return Mix_PlayingMusic() != 0;
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace Platform::Sdl
