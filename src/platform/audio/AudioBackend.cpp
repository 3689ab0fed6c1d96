#include "platform/audio/AudioBackend.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

void SilentAudioBackend::Note(const char* action, VoiceId voice, float gain)
{
    const auto found = voices_.find(voice);
    records_.push_back({ action, found != voices_.end() ? found->second.clip : std::string(), gain });
}

VoiceId SilentAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, float pitch)
{
    const VoiceId voice = next_++;
    voices_[voice] = { clip ? clip->Name() : std::string(), loop, gain, pitch, false };
    Note("start", voice, gain);
    return voice;
}

void SilentAudioBackend::SetGain(VoiceId voice, float gain)
{
    const auto found = voices_.find(voice);
    if (found == voices_.end())
        return;
    found->second.gain = gain;
    Note("gain", voice, gain);
}

void SilentAudioBackend::Pause(VoiceId voice)
{
    if (const auto found = voices_.find(voice); found != voices_.end()) {
        found->second.paused = true;
        Note("pause", voice, found->second.gain);
    }
}

void SilentAudioBackend::Resume(VoiceId voice)
{
    if (const auto found = voices_.find(voice); found != voices_.end()) {
        found->second.paused = false;
        Note("resume", voice, found->second.gain);
    }
}

void SilentAudioBackend::Stop(VoiceId voice)
{
    if (const auto found = voices_.find(voice); found != voices_.end()) {
        Note("stop", voice, found->second.gain);
        voices_.erase(found);
    }
}

struct SdlAudioBackend::Chunk {
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
    ~Chunk()
    {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
};

namespace {
constexpr int ChannelCount = 32;
int MixVolume(float gain)
{
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

SdlAudioBackend::SdlAudioBackend()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Audio is off: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Error(std::string("Audio is off: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(ChannelCount);
    owners_.assign(ChannelCount, 0);
    open_ = true;
}

SdlAudioBackend::~SdlAudioBackend()
{
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const
{
    const auto found = channels_.find(voice);
    if (found == channels_.end() || owners_[static_cast<std::size_t>(found->second)] != voice)
        return -1;
    return found->second;
}

VoiceId SdlAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, float)
{
    const VoiceId voice = next_++;
    if (!open_ || !clip)
        return voice;
    auto& cached = chunks_[clip.get()];
    if (!cached || cached->clip.expired()) {
        cached = std::make_shared<Chunk>();
        cached->clip = clip;
        const auto& wav = clip->Wav();
        cached->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!cached->chunk)
            Log::Error("Audio clip \"" + clip->Name() + "\" does not play: " + Mix_GetError());
    }
    if (!cached->chunk)
        return voice;
    const int channel = Mix_PlayChannel(-1, cached->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= ChannelCount) {
        Log::Warning("No free audio channel for \"" + clip->Name() + "\"");
        return voice;
    }
    Mix_Volume(channel, MixVolume(gain));
    owners_[static_cast<std::size_t>(channel)] = voice;
    channels_[voice] = channel;
    return voice;
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixVolume(gain));
}

void SdlAudioBackend::Pause(VoiceId voice)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Pause(channel);
}

void SdlAudioBackend::Resume(VoiceId voice)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Resume(channel);
}

void SdlAudioBackend::Stop(VoiceId voice)
{
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        owners_[static_cast<std::size_t>(channel)] = 0;
    }
    channels_.erase(voice);
}

} // namespace engine
