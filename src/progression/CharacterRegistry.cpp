/*
 * Keeps a list of character ids with their discovery level and writes it to the cloud record
 * whenever a level rises. Load fills the list and starts following expert unlocks; from then on
 * the event and the two Discover methods pass through Raise, which alone decides whether anything
 * changed and so whether Save runs.
 */
#include "progression/CharacterRegistry.h"

#include "progression/ExpertManager.h"
#include "shell/MergeSave.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace lumvale {

CharacterRegistry::CharacterRegistry(engine::Event<Expert&>& expertUnlocked)
    : expertUnlocked_(expertUnlocked)
{ }

// A record that does not read as a map of levels is kept aside by MergeSave and nobody is met.
void CharacterRegistry::Load()
{
    // The handler captures this, so the subscription is held as a member and the registry cannot
    // be copied.
    expertUnlockedSubscription_
        = expertUnlocked_.Subscribe([this](Expert& expert) { DiscoverCharacter(expert.Id(), DiscoveryLevel::Full); });
    levels_.clear();
    const auto saved = MergeSave::CloudLoad<std::map<std::string, std::int32_t>>(DiscoveryStorageKey, {});
    // Any number from 1 up counts as Full and anything lower as Silhouette, so a stored 2 loads as
    // Full and a stored -1 as Silhouette.
    for (const auto& [id, level] : saved)
        levels_.emplace_back(id, level >= 1 ? DiscoveryLevel::Full : DiscoveryLevel::Silhouette);
}

CharacterRegistry::DiscoveryLevel CharacterRegistry::GetDiscoveryLevel(const std::string& characterId) const
{
    auto it
        = std::find_if(levels_.begin(), levels_.end(), [&](const auto& entry) { return entry.first == characterId; });
    return it == levels_.end() ? DiscoveryLevel::Silhouette : it->second;
}

// Returns true only when the stored level went up. An unlisted id counts as Silhouette, so raising
// it to Silhouette adds no entry.
bool CharacterRegistry::Raise(const std::string& characterId, DiscoveryLevel level)
{
    auto it
        = std::find_if(levels_.begin(), levels_.end(), [&](const auto& entry) { return entry.first == characterId; });
    const auto stored = it == levels_.end() ? DiscoveryLevel::Silhouette : it->second;
    if (stored >= level)
        return false;
    if (it == levels_.end())
        levels_.emplace_back(characterId, level);
    else
        it->second = level;
    return true;
}

void CharacterRegistry::DiscoverCharacter(const std::string& characterId, DiscoveryLevel level)
{
    if (Raise(characterId, level))
        Save();
}

void CharacterRegistry::DiscoverCharacters(const std::vector<std::string>& characterIds, DiscoveryLevel level)
{
    bool changed = false;
    // Raise stands before the ||, since the other order would skip the remaining ids after the
    // first change.
    for (const auto& id : characterIds)
        changed = Raise(id, level) || changed;
    if (changed)
        Save();
}

std::vector<std::string> CharacterRegistry::GetDiscoveredCharacters() const
{
    std::vector<std::string> ids;
    for (const auto& [id, level] : levels_)
        if (level == DiscoveryLevel::Full)
            ids.push_back(id);
    return ids;
}

// Writes the whole list, not just the change; the JSON object sorts its members by id, so the
// order of discovery is not kept in the record.
void CharacterRegistry::Save() const
{
    nlohmann::json record = nlohmann::json::object();
    for (const auto& [id, level] : levels_)
        record[id] = static_cast<std::int32_t>(level);
    MergeSave::CloudSave(DiscoveryStorageKey, record);
}

} // namespace lumvale
