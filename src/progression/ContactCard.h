#pragma once

#include "progression/CharacterCollectionConfig.h"
#include "progression/CharacterRecords.h"
#include "progression/CharacterRegistry.h"

#include <optional>
#include <string>

namespace lumvale {

// The localized texts of characters.
class ICharacterTexts {
public:
    virtual ~ICharacterTexts() = default;
    virtual std::string GetCharacterName(const std::string& characterId) const = 0;
    virtual std::string GetCharacterDescription(const std::string& characterId) const = 0;
};

// What the album's contact card of one character shows; the card view applies it.
struct ContactCard {
    static constexpr const char* UnknownName = "?";
    static constexpr const char* UnknownDescription = "You have not yet met this character.";

    // Picks the background sprite and pattern colour of its category.
    CharacterCategory Category = CharacterCategory::Family;
    // The neutral emotion facing the middle of the album; none for a character without a visual.
    std::optional<std::string> Sprite;
    // A character not met yet shows as a black silhouette.
    bool Silhouette = true;
    std::string Name;
    std::string Description;

    static ContactCard Make(AlbumContactsPosition position, const std::string& characterId,
        const CharacterRegistry& registry, const CharacterCollectionConfig& collection, const ICharacterTexts& texts);
};

// The square icon of an expert's visual; none for an expert without a visual.
std::optional<std::string> ExpertIconSprite(const std::string& expertId, const CharacterCollectionConfig& collection);

} // namespace lumvale
