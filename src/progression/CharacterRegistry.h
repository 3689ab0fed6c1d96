#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lumvale {

class Expert;

// Which characters the player has met (cloud key "character_discovery"); levels only rise.
class CharacterRegistry {
public:
    enum class DiscoveryLevel : std::int32_t { Silhouette = 0, Full = 1 };
    static constexpr const char* DiscoveryStorageKey = "character_discovery";

    // An unlocked expert's character becomes fully discovered. The composition builds the experts
    // after the registry, so it follows their unlock event from Load on.
    explicit CharacterRegistry(engine::Event<Expert&>& expertUnlocked);
    CharacterRegistry(const CharacterRegistry&) = delete;
    CharacterRegistry& operator=(const CharacterRegistry&) = delete;

    void Load();

    DiscoveryLevel GetDiscoveryLevel(const std::string& characterId) const;
    void DiscoverCharacter(const std::string& characterId, DiscoveryLevel level);
    void DiscoverCharacters(const std::vector<std::string>& characterIds, DiscoveryLevel level);
    // The ids at Full, in the order they were first stored.
    std::vector<std::string> GetDiscoveredCharacters() const;

private:
    bool Raise(const std::string& characterId, DiscoveryLevel level);
    void Save() const;

    // In the order first stored; a saved record comes back in the order of its member names.
    std::vector<std::pair<std::string, DiscoveryLevel>> levels_;
    engine::Event<Expert&>& expertUnlocked_;
    engine::Subscription expertUnlockedSubscription_;
};

} // namespace lumvale
