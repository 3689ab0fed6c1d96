#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

// A bus of a mixer: its volume in dB applies to every source routed to it and to its child groups.
class AudioMixerGroup {
public:
    const std::string& Name() const { return name_; }
    AudioMixer& Mixer() const { return *mixer_; }
    AudioMixerGroup* Parent() const { return parent_; }
    float VolumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db) { volumeDb_ = db; }
    // The linear gain of this group and its parents multiplied.
    float Gain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent)
        : name_(std::move(name))
        , mixer_(&mixer)
        , parent_(parent)
    { }
    std::string name_;
    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
    float volumeDb_ = 0;
};

// Named groups under "Master" and exposed volume parameters, each the volume of one group.
// As JSON: {"name": "Main", "groups": [{"name": "Music", "parent": "Master", "volume_db": 0}],
//           "exposed": {"MusicVolume": "Music"}}
class AudioMixer {
public:
    explicit AudioMixer(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Null with one error line when the JSON does not describe a mixer.
    static std::unique_ptr<AudioMixer> FromJson(const nlohmann::json& json);

    const std::string& Name() const { return name_; }
    AudioMixerGroup& Master() const { return *groups_.front(); }
    // A group name is unique in its mixer; adding an existing name returns that group.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(std::string_view name) const;
    // Groups whose name or path ("Master/Effects/UI") ends with the text, in creation order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

    void ExposeParameter(std::string parameter, AudioMixerGroup& group);
    // False (and nothing set) for a parameter that is not exposed.
    bool SetFloat(std::string_view parameter, float db);
    bool GetFloat(std::string_view parameter, float& db) const;

    // 10^(dB/20); -80 dB and below is silence.
    static float DbToLinear(float db);

private:
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, AudioMixerGroup*, std::less<>> exposed_;
};

} // namespace engine
