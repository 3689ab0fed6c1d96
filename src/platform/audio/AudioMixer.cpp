/*
 * Keeps named groups in a flat list whose parent pointers form a tree under Master, and turns
 * their dB volumes into linear gains. FromJson builds that tree through AddGroup in document
 * order, so a parent has to be listed before its children. An exposed parameter is a map entry
 * pointing at a group, so SetFloat and GetFloat work on that group's own volume.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Multiplying linear gains equals adding decibels: a group at -20 dB under a Master at -20 dB
// gives 0.1 * 0.1 = 0.01.
float AudioMixerGroup::Gain() const
{
    float gain = 1;
    for (const AudioMixerGroup* group = this; group; group = group->parent_)
        gain *= AudioMixer::DbToLinear(group->volumeDb_);
    return gain;
}

AudioMixer::AudioMixer(std::string name)
    : name_(std::move(name))
{
    // Master() returns the front of the list, so this group must go in first. Groups sit behind
    // unique_ptr so pointers to them stay valid when the vector grows.
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", *this, nullptr)));
}

std::unique_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& json)
{
    try {
        auto mixer = std::make_unique<AudioMixer>(json.at("name").get<std::string>());
        for (const auto& g : json.value("groups", nlohmann::json::array())) {
            const std::string parentName = g.value("parent", "Master");
            AudioMixerGroup* parent = mixer->FindGroup(parentName);
            if (!parent)
                throw std::runtime_error("group parent \"" + parentName + "\" is not defined before it");
            // A name listed twice keeps its first parent but takes the later volume, because
            // AddGroup returns the existing group.
            mixer->AddGroup(g.at("name").get<std::string>(), parent).SetVolumeDb(g.value("volume_db", 0.0f));
        }
        const nlohmann::json exposed = json.value("exposed", nlohmann::json::object());
        for (const auto& [parameter, groupName] : exposed.items()) {
            AudioMixerGroup* group = mixer->FindGroup(groupName.get<std::string>());
            if (!group)
                throw std::runtime_error("exposed parameter \"" + parameter + "\" names an unknown group");
            mixer->ExposeParameter(parameter, *group);
        }
        return mixer;
    } catch (const std::exception& error) {
        Log::Error(std::string("Audio mixer is not readable: ") + error.what());
        return nullptr;
    }
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent)
{
    if (AudioMixerGroup* existing = FindGroup(name))
        return *existing;
    // A parent owned by another mixer is replaced by Master, which keeps the parent chain inside
    // this mixer.
    if (!parent || &parent->Mixer() != this)
        parent = &Master();
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(std::move(name), *this, parent)));
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const
{
    for (const auto& group : groups_)
        if (group->Name() == name)
            return group.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const
{
    std::vector<AudioMixerGroup*> found;
    for (const auto& group : groups_) {
        std::string path = group->Name();
        for (const AudioMixerGroup* p = group->Parent(); p; p = p->Parent())
            path = p->Name() + "/" + path;
        // The offset where the suffix would start; min stops the unsigned subtraction from
        // wrapping. "Effects/UI" in "Master/Effects/UI" starts at 17 - 10 = 7, right after a
        // slash, so it matches; "ffects/UI" starts at 8, after the E, and does not.
        const std::size_t at = path.size() - std::min(path.size(), subPath.size());
        const bool whole = at == 0 || path[at - 1] == '/';
        if (path.size() >= subPath.size() && whole && path.compare(at, subPath.size(), subPath) == 0)
            found.push_back(group.get());
    }
    return found;
}

void AudioMixer::ExposeParameter(std::string parameter, AudioMixerGroup& group)
{
    exposed_[std::move(parameter)] = &group;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db)
{
    const auto found = exposed_.find(parameter);
    if (found == exposed_.end()) {
        Log::Warning("Audio mixer \"" + name_ + "\" exposes no parameter \"" + std::string(parameter) + "\"");
        return false;
    }
    found->second->SetVolumeDb(db);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const
{
    const auto found = exposed_.find(parameter);
    if (found == exposed_.end())
        return false;
    db = found->second->VolumeDb();
    return true;
}

float AudioMixer::DbToLinear(float db)
{
    // 0 dB gives 1 and -20 dB gives 0.1. Without the cut-off, -80 dB would still leave a gain of
    // 0.0001.
    return db <= -80 ? 0.0f : std::pow(10.0f, db / 20);
}

} // namespace engine
