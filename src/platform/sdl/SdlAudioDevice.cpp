#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "platform/base/Log.h"

namespace Platform::Sdl {
namespace {

// SDL_mixer and the decoders it brings (a dozen libraries) are opened only once there is a sound
// output to play to: a run without one (headless, tests, a machine with no sound) never maps them.
// The browser build links it in.
struct Mixer {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_SetPostMix) SetPostMix = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
};

#ifdef __EMSCRIPTEN__
const Mixer* OpenMixer() {
    static const Mixer mixer{
        Mix_Init,       Mix_Quit,       Mix_OpenAudio,  Mix_CloseAudio,  Mix_AllocateChannels,
        Mix_SetPostMix, Mix_QuerySpec,  Mix_LoadWAV_RW, Mix_LoadMUS,     Mix_FreeChunk,
        Mix_FreeMusic,  Mix_PlayMusic,  Mix_HaltMusic,  Mix_VolumeMusic, Mix_PlayingMusic,
        Mix_PauseMusic, Mix_ResumeMusic};
    return &mixer;
}
#else
template <typename F>
bool Find(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return out != nullptr;
}

const Mixer* LoadMixer() {
#if defined(_WIN32)
    constexpr const char* kFile = "SDL2_mixer.dll";
#elif defined(__APPLE__)
    constexpr const char* kFile = "libSDL2_mixer-2.0.0.dylib";
#else
    constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";
#endif
    void* library = SDL_LoadObject(kFile);
    if (!library) return nullptr;
    static Mixer m;
    const bool ok =
        Find(library, "Mix_Init", m.Init) && Find(library, "Mix_Quit", m.Quit) &&
        Find(library, "Mix_OpenAudio", m.OpenAudio) && Find(library, "Mix_CloseAudio", m.CloseAudio) &&
        Find(library, "Mix_AllocateChannels", m.AllocateChannels) &&
        Find(library, "Mix_SetPostMix", m.SetPostMix) && Find(library, "Mix_QuerySpec", m.QuerySpec) &&
        Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW) && Find(library, "Mix_LoadMUS", m.LoadMUS) &&
        Find(library, "Mix_FreeChunk", m.FreeChunk) && Find(library, "Mix_FreeMusic", m.FreeMusic) &&
        Find(library, "Mix_PlayMusic", m.PlayMusic) && Find(library, "Mix_HaltMusic", m.HaltMusic) &&
        Find(library, "Mix_VolumeMusic", m.VolumeMusic) &&
        Find(library, "Mix_PlayingMusic", m.PlayingMusic) && Find(library, "Mix_PauseMusic", m.PauseMusic) &&
        Find(library, "Mix_ResumeMusic", m.ResumeMusic);
    // A library missing a function stays open: unloading one is never worth the risk.
    return ok ? &m : nullptr;
}

const Mixer* OpenMixer() {
    static const Mixer* const mixer = LoadMixer();
    return mixer;
}
#endif

// Set once a device has opened; every decoded clip was made through it.
const Mixer* g_mix = nullptr;

}  // namespace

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
        if (chunk) g_mix->FreeChunk(chunk);
        if (music) g_mix->FreeMusic(music);  // halts it first if it is the one playing
        chunk = nullptr;
        music = nullptr;
    }
};

namespace {
unsigned g_nextSerial = 1;
// Read by the output's thread: while held, our voices stand where they are.
std::atomic<bool> g_held{false};

void SDLCALL Fill(void* arg, Uint8* stream, int len) {
    // SDL_mixer has put the streamed music, if any, into the stream (it has no channel of its own
    // playing); our voices go on top of it, and the sum through our limiter.
    if (g_held.load(std::memory_order_relaxed)) return;
    auto* mixer = static_cast<AudioMixer*>(arg);
    const auto frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(mixer->GetOptions().channels);
    mixer->RenderOnto(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / frameBytes);
}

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
    g_mix = OpenMixer();
    if (!g_mix) {
        Log::Warn(std::string("audio: the sound library could not be opened (") + SDL_GetError() +
                  "); the game runs silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    g_mix->Init(MIX_INIT_OGG);
    if (g_mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warn(std::string("audio: no sound output (") + SDL_GetError() + "); the game runs silently");
        g_mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Every voice is ours: SDL_mixer only decodes, and hands its output callback to our mixer.
    g_mix->AllocateChannels(0);
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
    if (!device->_mixer) {
        Log::Warn("audio: the sound output is not 16-bit; the game runs silently");
        return nullptr;
    }
    g_mix->SetPostMix(Fill, device->_mixer.get());
    return device;
}

SdlAudioDevice::SdlAudioDevice() : _serial(g_nextSerial++) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (g_mix->QuerySpec(&freq, &format, &channels) && format == AUDIO_S16SYS && channels > 0 &&
        channels <= AudioMixer::kMaxChannels) {
        _bytesPerFrame = channels * static_cast<int>(sizeof(std::int16_t));
        _bytesPerSecond = freq * _bytesPerFrame;
        _mixer = std::make_unique<AudioMixer>(AudioMixer::Options{.rate = freq, .channels = channels});
    }
}

SdlAudioDevice::~SdlAudioDevice() {
    g_mix->SetPostMix(nullptr, nullptr);
    g_held = false;
    g_mix->HaltMusic();
    if (_mixer) _mixer->StopAll();
    for (auto& weak : _decoded)
        if (auto d = weak.lock()) d->Free();
    g_mix->CloseAudio();
    g_mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Load(const std::string& file, AudioClip& clip) {
    // A music loop decoded whole is megabytes (38 s are 6.7 MB); streamed, it is a file and a
    // decoder's few kilobytes. Effects are short and must start at once: they are decoded.
    float headerLength = 0;
    std::shared_ptr<Decoded> decoded;
    if (ReadSoundLength(file, headerLength) && headerLength >= kStreamFromSeconds) {
        Mix_Music* music = g_mix->LoadMUS(file.c_str());
        if (!music) return false;
        decoded = std::make_shared<Decoded>(music);
        clip.length = headerLength;
    } else {
        Mix_Chunk* chunk = g_mix->LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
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
        g_mix->VolumeMusic(MixerVolume(volume));
        if (g_mix->PlayMusic(decoded->music, loop ? -1 : 1) != 0) return 0;
        if (_held) g_mix->PauseMusic();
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
        g_mix->HaltMusic();
        _streamVoice = 0;
        return;
    }
    if (_mixer) _mixer->Stop(voice);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (IsStreaming(voice)) {
        g_mix->VolumeMusic(MixerVolume(volume));
        return;
    }
    if (_mixer) _mixer->SetVolume(voice, volume);
}

void SdlAudioDevice::Hold(bool held) {
    if (held == _held) return;
    _held = held;
    g_held = held;
    // Paused music plays silence, and our voices add nothing to it.
    if (held)
        g_mix->PauseMusic();
    else
        g_mix->ResumeMusic();
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    if (voice >= kFirstStreamVoice) return IsStreaming(voice) && g_mix->PlayingMusic() != 0;
    return _mixer && _mixer->IsPlaying(voice);
}

}  // namespace Platform::Sdl
