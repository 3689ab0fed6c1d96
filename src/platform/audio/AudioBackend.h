#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using VoiceId = std::uint64_t;

// Where sources send their sound. Sources keep play time themselves on the frame clock; a backend
// only makes (or records) the sound.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a clip from its beginning with a linear gain; returns its voice.
    virtual VoiceId Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, float pitch) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
};

// Makes no sound and records what would have played, for tests and machines without audio.
class SilentAudioBackend final : public AudioBackend {
public:
    struct Voice {
        std::string clip;
        bool loop = false;
        float gain = 0;
        float pitch = 1;
        bool paused = false;
    };
    struct Record {
        std::string action; // "start", "gain", "pause", "resume", "stop"
        std::string clip;
        float gain = 0;
    };

    VoiceId Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, float pitch) override;
    void SetGain(VoiceId voice, float gain) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;

    // The voices sounding now (started, not stopped), by voice.
    const std::map<VoiceId, Voice>& Voices() const { return voices_; }
    const std::vector<Record>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }

private:
    void Note(const char* action, VoiceId voice, float gain);
    std::map<VoiceId, Voice> voices_;
    std::vector<Record> records_;
    VoiceId next_ = 1;
};

// Plays through SDL2_mixer (44.1 kHz stereo, 32 channels); a device that does not open leaves the
// backend silent with one error line. A pitch other than 1 plays a resampled copy of the clip,
// kept per clip and pitch (in steps of 1/200) for the next effects; a pitch of zero or less plays
// nothing, as the source's play time stands still.
class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool IsOpen() const { return open_; }
    VoiceId Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, float pitch) override;
    void SetGain(VoiceId voice, float gain) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;

private:
    struct Chunk;
    int ChannelOf(VoiceId voice) const;
    std::shared_ptr<Chunk> Decoded(const std::shared_ptr<AudioClip>& clip);
    std::shared_ptr<Chunk> Pitched(const std::shared_ptr<AudioClip>& clip, float pitch);

    bool open_ = false;
    int deviceChannels_ = 2;
    std::map<const AudioClip*, std::shared_ptr<Chunk>> chunks_;
    std::map<std::pair<const AudioClip*, int>, std::shared_ptr<Chunk>> pitched_;
    std::uint64_t uses_ = 0;
    // per channel: the chunk it played last, kept until the channel plays another, so evicting a
    // cached chunk never cuts a sound off
    std::vector<std::shared_ptr<Chunk>> sounding_;
    std::map<VoiceId, int> channels_; // a voice's channel while it owns it
    std::vector<VoiceId> owners_; // per channel: the voice that owns it
    VoiceId next_ = 1;
};

} // namespace engine
