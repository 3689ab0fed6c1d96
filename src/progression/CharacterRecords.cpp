/*
 * Converts the character, background and contact records to and from JSON, and picks the sprite a
 * character shows. Each record has a to_json and from_json pair that nlohmann finds by argument
 * type, so a collection or a contact list converts its nested records through their own pairs. The
 * key strings within a pair must stay equal, because several of them differ from the C++ member
 * names.
 */
#include "progression/CharacterRecords.h"

#include "board/RecordJson.h"
#include "progression/RecordChecks.h"

#include <algorithm>

namespace lumvale {

using recordjson::Read;
using recordjson::RequireObject;

// Narrows down in up to three steps: with the emotions "happy" and "neutral", a request for "sad"
// gives "neutral"; with "happy" alone it gives "happy".
std::optional<std::string> CharacterAssetConfig::GetCharacterEmotion(
    const std::string& emotionId, CharacterSide side) const
{
    // When two emotions share an id, the earlier one in the list wins.
    auto byId = [&](const std::string& id) {
        return std::find_if(Emotions.begin(), Emotions.end(), [&](const CharacterEmotion& e) { return e.Id == id; });
    };
    auto emotion = byId(emotionId);
    if (emotion == Emotions.end())
        emotion = byId(CharacterEmotion::DefaultEmotion);
    if (emotion == Emotions.end())
        emotion = Emotions.begin();
    // In an empty list begin() equals end(), so the fallback to the first emotion still lands here
    // and nothing is dereferenced.
    if (emotion == Emotions.end())
        return std::nullopt;
    // An empty sprite name still comes back as a value; nullopt is kept for a visual without
    // emotions.
    return side == CharacterSide::Left ? emotion->RightFacingSprite : emotion->LeftFacingSprite;
}

void to_json(nlohmann::json& j, const CharacterEmotion& e)
{
    j = nlohmann::json { { "id", e.Id }, { "right_facing_sprite", e.RightFacingSprite },
        { "left_facing_sprite", e.LeftFacingSprite } };
}

void from_json(const nlohmann::json& j, CharacterEmotion& e)
{
    RequireObject(j, "character emotion");
    Read(j, "id", e.Id);
    Read(j, "right_facing_sprite", e.RightFacingSprite);
    Read(j, "left_facing_sprite", e.LeftFacingSprite);
}

void to_json(nlohmann::json& j, const CharacterAssetConfig& c)
{
    // The category goes out as its name from the table in the header, so renaming an entry there
    // changes the file format.
    j = nlohmann::json { { "id", c.Id }, { "category", c.Category }, { "emotions", c.Emotions },
        { "square_icon", c.SquareIcon } };
}

void from_json(const nlohmann::json& j, CharacterAssetConfig& c)
{
    RequireObject(j, "character visual");
    Read(j, "id", c.Id);
    Read(j, "category", c.Category);
    Read(j, "emotions", c.Emotions);
    Read(j, "square_icon", c.SquareIcon);
}

void to_json(nlohmann::json& j, const BackgroundVisualConfig& c)
{
    j = nlohmann::json { { "id", c.Id }, { "sprite", c.Sprite } };
}

void from_json(const nlohmann::json& j, BackgroundVisualConfig& c)
{
    RequireObject(j, "background visual");
    Read(j, "id", c.Id);
    Read(j, "sprite", c.Sprite);
}

void to_json(nlohmann::json& j, const CharacterCollectionAsset& c)
{
    j = nlohmann::json { { "characters", c.Characters }, { "backgrounds", c.Backgrounds } };
}

void from_json(const nlohmann::json& j, CharacterCollectionAsset& c)
{
    RequireObject(j, "character collection");
    Read(j, "characters", c.Characters);
    Read(j, "backgrounds", c.Backgrounds);
}

void to_json(nlohmann::json& j, const ContactConfig& c)
{
    j = nlohmann::json { { "internal_id", c.CharacterId }, { "asset_key", c.BundleId } };
}

void from_json(const nlohmann::json& j, ContactConfig& c)
{
    RequireObject(j, "contact");
    Read(j, "internal_id", c.CharacterId);
    Read(j, "asset_key", c.BundleId);
}

void to_json(nlohmann::json& j, const ContactsResponse& r)
{
    // The double braces matter: a single pair inside the outer list becomes an object with one
    // member, while one level of braces would give a two-element array.
    j = nlohmann::json { { "contacts", r.Contacts } };
}

void from_json(const nlohmann::json& j, ContactsResponse& r)
{
    RequireObject(j, "contacts file");
    Read(j, "contacts", r.Contacts);
}

} // namespace lumvale
