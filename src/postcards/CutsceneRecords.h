#pragma once

#include "progression/CharacterRecords.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumvale {

// Portraits at the front are drawn over those at the back.
enum class CharacterDepth : std::int32_t { Front = 0, Back = 1 };

// One portrait of a cutscene stage.
struct CutsceneCharacterConfig {
    static constexpr std::int32_t MinPosition = 0;
    static constexpr std::int32_t MaxPosition = 8;

    std::string Id;
    CharacterSide Side = CharacterSide::Left;
    // The slot on its side: 1 is the side's anchor, each higher slot one step toward the middle.
    std::int32_t Position = 0;
    CharacterDepth Depth = CharacterDepth::Front;
    std::string Emotion;
    bool IsSpeaking = false;

    // The character's display name.
    std::string Name() const;
};

struct CutsceneStageConfig {
    static constexpr std::string_view TypePhrase = "phrase";
    static constexpr std::string_view TypeTimePass = "time_pass";

    std::string Id;
    std::string Type;
    std::vector<CutsceneCharacterConfig> Characters;
    std::string Text;
    std::string BackgroundId;
};

struct CutsceneConfig {
    std::string Id;
    std::string TriggerType;
    std::string TriggerValue;
    std::vector<CutsceneStageConfig> Stages;

    // Every character of every stage, once each, in order of first appearance.
    std::vector<std::string> GetCharacterList() const;
};

// The root of one cutscene file. Reading it refuses, with one error line each kind, the records
// without stages and those that do not read (a side or depth outside its values, a wrong type).
struct CutsceneConfigList {
    std::vector<CutsceneConfig> Values;
};

// Throw for a side or depth outside its values or a member of the wrong type.
void from_json(const nlohmann::json& j, CutsceneCharacterConfig& c);
void from_json(const nlohmann::json& j, CutsceneStageConfig& c);
void from_json(const nlohmann::json& j, CutsceneConfig& c);
void from_json(const nlohmann::json& j, CutsceneConfigList& c);

} // namespace lumvale
