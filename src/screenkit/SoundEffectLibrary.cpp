/*
 * Turns JSON records into shared effects, looked up by name, and keeps the mixer whose groups they
 * point into. Loading reads both documents and hands them to the constructor, which drops a bad
 * record and goes on. One process-wide slot holds the installed library; the static lookups go
 * through it and give nothing while it is empty.
 */
#include "screenkit/SoundEffectLibrary.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace lumvale {

// An unlisted string converts to the first pair without an error, so a misspelt behaviour reads as
// Interrupt.
NLOHMANN_JSON_SERIALIZE_ENUM(SoundEffect::Behaviour,
    {
        { SoundEffect::Behaviour::Interrupt, "Interrupt" },
        { SoundEffect::Behaviour::Overlap, "Overlap" },
        { SoundEffect::Behaviour::DoNotPlay, "DoNotPlay" },
    })

SoundEffectLibrary::SoundEffectLibrary(
    const nlohmann::json& effects, std::unique_ptr<engine::AudioMixer> mixer, engine::SoundBank& sounds)
    : mixer_(std::move(mixer))
{
    if (!mixer_)
        throw std::invalid_argument("sound effects need a mixer");
    for (const auto& record : effects.value("effects", nlohmann::json::array())) {
        auto effect = std::make_shared<SoundEffect>();
        // A missing name, clip or mixer_group, or a field of the wrong type, throws and costs only
        // this record.
        try {
            effect->Name = record.at("name").get<std::string>();
            effect->Clip = sounds.Get(record.at("clip").get<std::string>());
            const auto groupName = record.at("mixer_group").get<std::string>();
            // A plain pointer into mixer_, so an effect handed out is usable only as long as this
            // library lives.
            effect->MixerGroup = mixer_->FindGroup(groupName);
            if (!effect->MixerGroup)
                throw std::runtime_error("no mixer group \"" + groupName + "\"");
            effect->PitchVariation = record.value("pitch_variation", 0.0f);
            effect->GroupId = record.value("group_id", "");
            effect->PriorityInGroup = record.value("priority_in_group", 0);
            effect->BehaviourOnPriorityCollision = record.value("behaviour", SoundEffect::Behaviour::Interrupt);
        } catch (const std::exception& error) {
            engine::Log::Error("Sound effect " + record.dump() + " left out: " + error.what());
            continue;
        }
        if (!effect->Clip) {
            engine::Log::Error("Sound effect \"" + effect->Name + "\" left out: its clip is missing");
            continue;
        }
        // A repeated name replaces the earlier record.
        effects_[effect->Name] = std::move(effect);
    }
}

// Defined here, where AudioMixer is a complete type, as the unique_ptr must delete it.
SoundEffectLibrary::~SoundEffectLibrary() = default;

std::unique_ptr<SoundEffectLibrary> SoundEffectLibrary::LoadBuiltIn(engine::SoundBank& sounds)
{
    const engine::Resources resources;
    const auto mixerJson = resources.LoadJson("Audio/Mixer");
    const auto effectsJson = resources.LoadJson("Audio/SoundEffects");
    auto mixer = mixerJson ? engine::AudioMixer::FromJson(*mixerJson) : nullptr;
    if (!mixer || !effectsJson) {
        engine::Log::Error("The sound effects or their mixer are not readable");
        return nullptr;
    }
    return std::make_unique<SoundEffectLibrary>(*effectsJson, std::move(mixer), sounds);
}

namespace {

std::shared_ptr<const SoundEffectLibrary>& InstalledLibrary()
{
    // Built on the first call, so it is ready even for a call during static initialisation.
    static std::shared_ptr<const SoundEffectLibrary> library;
    return library;
}

} // namespace

void SoundEffectLibrary::Install(std::shared_ptr<const SoundEffectLibrary> library)
{
    InstalledLibrary() = std::move(library);
}

// The pointer is borrowed: a later Install may free the library behind it.
const SoundEffectLibrary* SoundEffectLibrary::Installed()
{
    return InstalledLibrary().get();
}

// The result can be shorter than the list, so positions need not match: three names with the
// second unknown give two effects.
std::vector<std::shared_ptr<const SoundEffect>> SoundEffectLibrary::InstalledEffects(
    std::initializer_list<std::string_view> names)
{
    std::vector<std::shared_ptr<const SoundEffect>> effects;
    if (const auto* library = Installed())
        for (const auto name : names)
            if (auto effect = library->Get(name))
                effects.push_back(std::move(effect));
    return effects;
}

std::shared_ptr<const SoundEffect> SoundEffectLibrary::Get(std::string_view name) const
{
    if (const auto found = effects_.find(name); found != effects_.end())
        return found->second;
    engine::Log::Error("No sound effect \"" + std::string(name) + "\"");
    return nullptr;
}

} // namespace lumvale
