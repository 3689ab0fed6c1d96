/*
 * Reads cutscene records from JSON and answers questions about them. The list reader takes each
 * entry in turn, which pulls in its stages and their portraits through the nested from_json
 * overloads. A bad side, depth or type throws from the innermost reader, passes up through stage
 * and cutscene, and is caught in the list's loop, so one bad entry costs only itself. A position
 * out of range is corrected instead.
 */
#include "postcards/CutsceneRecords.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "shell/LocalizationHelper.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace lumvale {

namespace {

using engine::ReadMember;

// Only the listed numbers; anything else refuses the record that holds it.
template <class E> E ReadEnum(const nlohmann::json& j, const char* key, std::int32_t max)
{
    std::int32_t value = 0;
    ReadMember(j, key, value);
    // With a max of 1, 0 and 1 pass while -1 and 2 throw. The check must come before the cast,
    // which would accept numbers that name no enumerator.
    if (value < 0 || value > max)
        throw std::invalid_argument(std::string("\"") + key + "\" " + std::to_string(value) + " is none of its values");
    return static_cast<E>(value);
}

std::string Join(const std::vector<std::string>& parts)
{
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

} // namespace

std::string CutsceneCharacterConfig::Name() const
{
    return LocalizationHelper::GetCharacterName(Id);
}

std::vector<std::string> CutsceneConfig::GetCharacterList() const
{
    // A linear search instead of a set keeps the order of first appearance: stages with A, B and
    // then B, C give A, B, C.
    std::vector<std::string> ids;
    for (const auto& stage : Stages)
        for (const auto& character : stage.Characters)
            if (std::find(ids.begin(), ids.end(), character.Id) == ids.end())
                ids.push_back(character.Id);
    return ids;
}

void from_json(const nlohmann::json& j, CutsceneCharacterConfig& c)
{
    ReadMember(j, "id", c.Id);
    c.Side = ReadEnum<CharacterSide>(j, "side", 1);
    ReadMember(j, "position", c.Position);
    // A position of 11 becomes 8 and -2 becomes 0, so the record survives with a warning.
    if (c.Position < CutsceneCharacterConfig::MinPosition || c.Position > CutsceneCharacterConfig::MaxPosition) {
        const auto clamped
            = std::clamp(c.Position, CutsceneCharacterConfig::MinPosition, CutsceneCharacterConfig::MaxPosition);
        engine::Log::Warning("Cutscene portrait \"" + c.Id + "\": position " + std::to_string(c.Position)
            + " is outside 0-8; " + std::to_string(clamped) + " is used");
        // Assigned after the warning, which still reports the number that was read.
        c.Position = clamped;
    }
    c.Depth = ReadEnum<CharacterDepth>(j, "depth", 1);
    ReadMember(j, "emotion", c.Emotion);
    ReadMember(j, "is_speaking", c.IsSpeaking);
}

void from_json(const nlohmann::json& j, CutsceneStageConfig& c)
{
    ReadMember(j, "id", c.Id);
    ReadMember(j, "type", c.Type);
    ReadMember(j, "characters", c.Characters);
    ReadMember(j, "text", c.Text);
    ReadMember(j, "background_id", c.BackgroundId);
}

void from_json(const nlohmann::json& j, CutsceneConfig& c)
{
    ReadMember(j, "id", c.Id);
    ReadMember(j, "trigger_type", c.TriggerType);
    ReadMember(j, "trigger_value", c.TriggerValue);
    ReadMember(j, "stages", c.Stages);
}

void from_json(const nlohmann::json& j, CutsceneConfigList& c)
{
    // A list that is read into again holds only the new records, and a missing or null "values"
    // leaves it empty without an error.
    c.Values.clear();
    const auto values = j.find("values");
    if (values == j.end() || values->is_null())
        return;
    if (!values->is_array())
        throw std::invalid_argument("\"values\" must be a list");
    std::vector<std::string> withoutStages;
    std::vector<std::string> unreadable;
    for (const auto& entry : *values) {
        CutsceneConfig config;
        try {
            entry.get_to(config);
        } catch (const std::exception& error) {
            // Only an object can be asked for its "id"; any other entry is named by its whole
            // text.
            const auto id = entry.is_object() ? entry.value("id", nlohmann::json()).dump() : entry.dump();
            unreadable.push_back(id + " (" + error.what() + ")");
            continue;
        }
        // There would be nothing to play, so such a record never reaches the list.
        if (config.Stages.empty()) {
            withoutStages.push_back("\"" + config.Id + "\"");
            continue;
        }
        c.Values.push_back(std::move(config));
    }
    if (!withoutStages.empty())
        engine::Log::Error("Cutscenes without stages are left out: " + Join(withoutStages));
    if (!unreadable.empty())
        engine::Log::Error("Cutscenes that do not read are left out: " + Join(unreadable));
}

} // namespace lumvale
