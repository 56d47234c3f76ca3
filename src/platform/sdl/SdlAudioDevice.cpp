/*
 * Plays decoded clips on SDL_mixer channels and hands out voice numbers for them. Open starts SDL
 * audio and the mixer before constructing the device; Load decodes a file into a chunk the clip
 * shares, and Play puts that chunk on a free channel. Later calls map the voice back to its
 * channel through _voiceOn. The device keeps weak references to its chunks so that it can free
 * them before the mixer closes.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace Platform::Sdl {

// Owns one chunk on behalf of the clips that share it. The pointer becomes null when the device
// closes first, and the destructor then has nothing to free.
struct SdlAudioDevice::Decoded {
    Mix_Chunk* chunk = nullptr;
    explicit Decoded(Mix_Chunk* c) : chunk(c) {}
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    ~Decoded() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {
unsigned g_nextSerial = 1;

int MixerVolume(float volume) {
    // NaN and infinities become silence, and other values are clamped to 0..1. With a mixer
    // maximum of 128, 0.5 gives 64.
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
        // Failure undoes the earlier steps in reverse order.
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
    // Order matters: channels stop reading first, then the chunks are freed while the mixer is
    // still open, and only then does it close.
    Mix_HaltChannel(-1);
    for (auto& weak : _decoded)
        if (auto d = weak.lock()) {
            Mix_FreeChunk(d->chunk);
            d->chunk = nullptr;
        }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Load(const std::string& file, AudioClip& clip) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return false;
    auto decoded = std::make_shared<Decoded>(chunk);
    // References to released clips are dropped on each load, so the list does not grow with every
    // clip ever loaded.
    std::erase_if(_decoded, [](const std::weak_ptr<Decoded>& w) { return w.expired(); });
    _decoded.push_back(decoded);
    clip.data = decoded;
    clip.decoder = _serial;
    // At 176400 bytes per second, a chunk of 352800 bytes lasts 2 seconds.
    clip.length =
        _bytesPerSecond > 0 ? static_cast<float>(static_cast<double>(chunk->alen) / _bytesPerSecond) : 0;
    return true;
}

std::size_t SdlAudioDevice::DecodedBytes() const {
    std::size_t n = 0;
    for (const auto& weak : _decoded)
        if (const auto d = weak.lock(); d && d->chunk) n += d->chunk->alen;
    return n;
}

int SdlAudioDevice::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (_voiceOn[static_cast<std::size_t>(ch)] == voice) return ch;
    return -1;
}

int SdlAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    // A clip loaded by another device instance carries a different serial and is refused before
    // its data is cast. 0 means nothing was played.
    if (!clip.data || clip.decoder != _serial) return 0;
    auto* decoded = static_cast<const Decoded*>(clip.data.get());
    if (!decoded->chunk) return 0;
    // Choosing the channel ourselves lets its volume be set before the mixer hears a single sample.
    int ch = 0;
    while (ch < kChannels && Mix_Playing(ch)) ++ch;
    // With all channels busy the new sound is dropped; no playing voice is cut off.
    if (ch == kChannels) return 0;
    Mix_Volume(ch, MixerVolume(volume));
    if (Mix_PlayChannel(ch, decoded->chunk, loop ? -1 : 0) < 0) return 0;
    const int voice = _nextVoice;
    // Numbers wrap from the largest int to 1, skipping 0 and negatives, which ChannelOf treats as
    // no voice.
    _nextVoice = _nextVoice == 0x7fffffff ? 1 : _nextVoice + 1;
    _voiceOn[static_cast<std::size_t>(ch)] = voice;
    return voice;
}

void SdlAudioDevice::Stop(int voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    _voiceOn[static_cast<std::size_t>(ch)] = 0;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace Platform::Sdl
