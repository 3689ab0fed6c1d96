/*
 * Gathers what a contact card shows from three sources: the visual from the collection, the met
 * state from the registry and the texts from ICharacterTexts.
 */
#include "progression/ContactCard.h"

namespace lumvale {

// The visual and the discovery level are handled apart: a character without a visual keeps the
// Family category and no sprite, but still gets its name or the unknown texts.
ContactCard ContactCard::Make(AlbumContactsPosition position, const std::string& characterId,
    const CharacterRegistry& registry, const CharacterCollectionConfig& collection, const ICharacterTexts& texts)
{
    ContactCard card;
    if (const auto visual = collection.GetVisual(characterId)) {
        card.Category = visual->Category;
        // A card on the left faces right, towards the middle.
        const auto side = position == AlbumContactsPosition::Left ? CharacterSide::Left : CharacterSide::Right;
        card.Sprite = visual->GetCharacterEmotion(CharacterEmotion::DefaultEmotion, side);
    }
    card.Silhouette = registry.GetDiscoveryLevel(characterId) != CharacterRegistry::DiscoveryLevel::Full;
    // The real texts are asked for only once the character is at Full, so an unmet character's
    // name never reaches the card.
    if (card.Silhouette) {
        card.Name = UnknownName;
        card.Description = UnknownDescription;
    } else {
        card.Name = texts.GetCharacterName(characterId);
        card.Description = texts.GetCharacterDescription(characterId);
    }
    return card;
}

std::optional<std::string> ExpertIconSprite(const std::string& expertId, const CharacterCollectionConfig& collection)
{
    const auto visual = collection.GetVisual(expertId);
    if (!visual)
        return std::nullopt;
    // A visual whose icon name is empty still gives a value, so callers can tell it from a missing
    // visual.
    return visual->SquareIcon;
}

} // namespace lumvale
