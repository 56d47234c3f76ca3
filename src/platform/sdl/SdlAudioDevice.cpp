#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>

#include "platform/Log.h"

namespace Platform::Sdl {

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

void SDLCALL Fill(void* arg, Uint8* stream, int len) {
    // SDL_mixer has cleared the stream; with no channel of its own playing, ours is all it hears.
    auto* mixer = static_cast<AudioMixer*>(arg);
    const auto frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(mixer->GetOptions().channels);
    mixer->Render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / frameBytes);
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
    Mix_HookMusic(Fill, device->_mixer.get());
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
    Mix_HookMusic(nullptr, nullptr);
    if (_mixer) _mixer->StopAll();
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
    std::erase_if(_decoded, [](const std::weak_ptr<Decoded>& w) { return w.expired(); });
    _decoded.push_back(decoded);
    clip.data = decoded;
    clip.decoder = _serial;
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

int SdlAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    if (!clip.data || clip.decoder != _serial || !_mixer) return 0;
    auto* decoded = static_cast<const Decoded*>(clip.data.get());
    if (!decoded->chunk) return 0;
    return _mixer->Play({.owner = clip.data,
                         .samples = reinterpret_cast<const std::int16_t*>(decoded->chunk->abuf),
                         .frames = decoded->chunk->alen / static_cast<Uint32>(_bytesPerFrame)},
                        volume, loop);
}

void SdlAudioDevice::Stop(int voice) {
    if (_mixer) _mixer->Stop(voice);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (_mixer) _mixer->SetVolume(voice, volume);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    return _mixer && _mixer->IsPlaying(voice);
}

}  // namespace Platform::Sdl
