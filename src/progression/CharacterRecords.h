#pragma once

#include "platform/core/Json.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

enum class CharacterCategory : std::int32_t { Family = 0, Expert = 1, Client = 2 };
// The side of a stage a character stands on.
enum class CharacterSide : std::int32_t { Left = 0, Right = 1 };
// The side of the album a contact card sits on.
enum class AlbumContactsPosition : std::int32_t { Left = 0, Right = 1 };

LUMVALE_JSON_ENUM(CharacterCategory,
    { { CharacterCategory::Family, "Family" }, { CharacterCategory::Expert, "Expert" },
        { CharacterCategory::Client, "Client" } })

// Sprites are art names, resolved by the view layer.
struct CharacterEmotion {
    static constexpr const char* DefaultEmotion = "neutral";

    std::string Id;
    std::string RightFacingSprite;
    std::string LeftFacingSprite;
};

// The visual of one character, built in or stored in a bundle.
struct CharacterAssetConfig {
    std::string Id;
    CharacterCategory Category = CharacterCategory::Family;
    std::vector<CharacterEmotion> Emotions;
    std::string SquareIcon;

    // The emotion, else "neutral", else the first one; characters face the middle of the stage, so
    // one on the left shows its right-facing sprite. None for a visual without emotions.
    std::optional<std::string> GetCharacterEmotion(const std::string& emotionId, CharacterSide side) const;
};

struct BackgroundVisualConfig {
    std::string Id;
    std::string Sprite;
};

// The built-in visuals shipped with the game.
struct CharacterCollectionAsset {
    std::vector<CharacterAssetConfig> Characters;
    std::vector<BackgroundVisualConfig> Backgrounds;
};

// One contact of the contacts file.
struct ContactConfig {
    std::string CharacterId; // "internal_id"
    std::string BundleId; // "asset_key"
};

// The root of the contacts file.
struct ContactsResponse {
    std::vector<ContactConfig> Contacts;
};

void to_json(nlohmann::json& j, const CharacterEmotion& e);
void from_json(const nlohmann::json& j, CharacterEmotion& e);
void to_json(nlohmann::json& j, const CharacterAssetConfig& c);
void from_json(const nlohmann::json& j, CharacterAssetConfig& c);
void to_json(nlohmann::json& j, const BackgroundVisualConfig& c);
void from_json(const nlohmann::json& j, BackgroundVisualConfig& c);
void to_json(nlohmann::json& j, const CharacterCollectionAsset& c);
void from_json(const nlohmann::json& j, CharacterCollectionAsset& c);
void to_json(nlohmann::json& j, const ContactConfig& c);
void from_json(const nlohmann::json& j, ContactConfig& c);
void to_json(nlohmann::json& j, const ContactsResponse& r);
void from_json(const nlohmann::json& j, ContactsResponse& r);

} // namespace lumvale
