/*
 * Implements two backends behind one voice interface: one records the calls, the other plays
 * through SDL_mixer. In the playing one, Start numbers a voice, gets its sound from Pitched, which
 * uses Decoded at normal pitch, and ties the voice to a mixer channel in channels_ and owners_.
 * Later calls find the channel through ChannelOf, so those for a voice that has lost its channel
 * do nothing. If the device did not open, voices are still numbered but none gets a channel.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/Resample.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

// Looks the clip name up in voices_, so the voice must be listed at that moment: Start inserts
// before noting, and Stop notes before erasing.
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

// The weak clip pointer shows whether the clip a cache entry was made for still lives. The caches
// are keyed by address, and a new clip may get the address of a dead one.
struct SdlAudioBackend::Chunk {
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
    std::vector<std::int16_t> samples; // the buffer of a resampled chunk
    std::uint64_t lastUse = 0;
    ~Chunk()
    {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
};

namespace {
constexpr int ChannelCount = 32;
constexpr float PitchSteps = 200;
constexpr std::size_t PitchedCacheSize = 64;
// Gains outside 0 to 1 are clamped; 0.5 gives 64 of the mixer's 128.
int MixVolume(float gain)
{
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A sound server's socket, a server named by the environment, or a local sound card.
bool SoundDeviceLikely()
{
    namespace fs = std::filesystem;
    // With an error code passed in, a missing /dev/snd gives an empty loop instead of an
    // exception.
    std::error_code error;
    if (std::getenv("PULSE_SERVER") || std::getenv("SDL_AUDIODRIVER"))
        return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        for (const char* socket : { "pulse/native", "pipewire-0" })
            if (fs::exists(fs::path(runtime) / socket, error))
                return true;
    for (const auto& entry : fs::directory_iterator("/dev/snd", error))
        if (entry.path().filename().string().starts_with("pcmC"))
            return true;
    return false;
}
} // namespace

SdlAudioBackend::SdlAudioBackend()
{
    // Without any device the sound libraries print a page of their own probing to the console.
    if (!SoundDeviceLikely()) {
        Log::Info("Audio is off: this machine has no sound device");
        return;
    }
    // A machine without sound is an ordinary set-up, not a fault of the game.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio is off: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info(std::string("Audio is off: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(ChannelCount);
    int frequency = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &deviceChannels_) == 0)
        deviceChannels_ = 2;
    // Owner 0 means no voice, which works because voice numbers start at 1.
    owners_.assign(ChannelCount, 0);
    sounding_.resize(ChannelCount);
    // Set last, so the destructor closes the mixer only after a complete opening; the failure
    // paths above undo their own steps.
    open_ = true;
}

SdlAudioBackend::~SdlAudioBackend()
{
    if (!open_)
        return;
    // Chunks are freed while the mixer is still open, because their destructors call into it. Left
    // to the members' own destruction, that would happen after Mix_CloseAudio.
    Mix_HaltChannel(-1);
    sounding_.clear();
    pitched_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const
{
    // The mixer reuses channels whose sound has ended, which leaves the old voice's entry behind
    // in channels_. If voice 3 ended on channel 0 and voice 9 now plays there, owners_[0] is 9, so
    // ChannelOf(3) gives -1 and Stop(3) cannot cut voice 9 off.
    const auto found = channels_.find(voice);
    if (found == channels_.end() || owners_[static_cast<std::size_t>(found->second)] != voice)
        return -1;
    return found->second;
}

std::shared_ptr<SdlAudioBackend::Chunk> SdlAudioBackend::Decoded(const std::shared_ptr<AudioClip>& clip)
{
    auto& cached = chunks_[clip.get()];
    // A clip that fails to decode stays cached with a null chunk, so the error is logged once
    // rather than at each start.
    if (!cached || cached->clip.expired()) {
        cached = std::make_shared<Chunk>();
        cached->clip = clip;
        const auto& wav = clip->Wav();
        cached->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!cached->chunk)
            Log::Error("Audio clip \"" + clip->Name() + "\" does not play: " + Mix_GetError());
    }
    return cached;
}

std::shared_ptr<SdlAudioBackend::Chunk> SdlAudioBackend::Pitched(const std::shared_ptr<AudioClip>& clip, float pitch)
{
    // Rounds to the cache's pitch steps: 1.5 becomes 300, while 1.002 becomes 200 and plays the
    // plain decoded clip. Tiny positive pitches are held at step 1, since step 0 would ask for a
    // resample at pitch zero.
    const int step = std::max(1, static_cast<int>(std::lround(pitch * PitchSteps)));
    if (step == static_cast<int>(PitchSteps))
        return Decoded(clip);
    const auto key = std::make_pair(clip.get(), step);
    if (const auto found = pitched_.find(key); found != pitched_.end() && !found->second->clip.expired()) {
        found->second->lastUse = ++uses_;
        return found->second;
    }
    const auto decoded = Decoded(clip);
    if (!decoded->chunk || decoded->chunk->alen == 0)
        return decoded;
    // the decoded chunk is in the device format: 16-bit, deviceChannels_ interleaved
    std::vector<std::int16_t> samples(decoded->chunk->alen / sizeof(std::int16_t));
    std::memcpy(samples.data(), decoded->chunk->abuf, samples.size() * sizeof(std::int16_t));
    auto chunk = std::make_shared<Chunk>();
    chunk->clip = clip;
    // Uses the rounded pitch, not the requested one, so the cached copy suits every pitch that
    // shares its key.
    chunk->samples = ResampleForPitch(samples, deviceChannels_, static_cast<float>(step) / PitchSteps);
    chunk->lastUse = ++uses_;
    // Mix_QuickLoad_RAW does not copy the samples, so they live in the same Chunk and must not be
    // resized or moved from afterwards.
    chunk->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk->samples.data()),
        static_cast<Uint32>(chunk->samples.size() * sizeof(std::int16_t)));
    if (!chunk->chunk)
        Log::Error("Audio clip \"" + clip->Name() + "\" does not play pitched: " + Mix_GetError());
    // Entries of dead clips go first; a live one, the least recently used, is evicted only if the
    // cache is still full.
    std::erase_if(pitched_, [](const auto& entry) { return entry.second->clip.expired(); });
    if (pitched_.size() >= PitchedCacheSize && !pitched_.contains(key))
        pitched_.erase(std::min_element(pitched_.begin(), pitched_.end(),
            [](const auto& a, const auto& b) { return a.second->lastUse < b.second->lastUse; }));
    pitched_[key] = chunk;
    return chunk;
}

VoiceId SdlAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, float pitch)
{
    const VoiceId voice = next_++;
    // Written as a negation so that a NaN pitch is refused too. The caller still gets a unique
    // voice, on which later calls have no effect.
    if (!open_ || !clip || !(pitch > 0))
        return voice;
    const auto chunk = Pitched(clip, pitch);
    if (!chunk->chunk)
        return voice;
    // Channel -1 asks for the first free one; a loop count of -1 repeats without end and 0 plays
    // once.
    const int channel = Mix_PlayChannel(-1, chunk->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= ChannelCount) {
        Log::Warning("No free audio channel for \"" + clip->Name() + "\"");
        return voice;
    }
    Mix_Volume(channel, MixVolume(gain));
    owners_[static_cast<std::size_t>(channel)] = voice;
    // Drops the channel's previous chunk, so it comes after Mix_PlayChannel has put the new one in
    // place.
    sounding_[static_cast<std::size_t>(channel)] = chunk;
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
        // Halts before releasing the chunk, which may be the last reference to samples being
        // played.
        Mix_HaltChannel(channel);
        owners_[static_cast<std::size_t>(channel)] = 0;
        sounding_[static_cast<std::size_t>(channel)].reset();
    }
    // Outside the condition, so the stale entry of a voice that lost its channel goes too.
    channels_.erase(voice);
}

} // namespace engine
