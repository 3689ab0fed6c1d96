#pragma once

#include "platform/core/DateTime.h"
#include "services/analytics/BinaryStream.h"
#include "services/analytics/Event.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvani {

// One analytics record as it is queued, stored and uploaded.
struct Stat {
    static constexpr std::uint8_t BinaryVersion = 6;

    std::int32_t Id = 0;
    std::string Name;
    std::optional<std::string> GameType;
    std::optional<std::string> ScreenName;
    std::optional<std::string> ArgumentType;
    std::optional<std::string> ArgumentValue;
    std::optional<std::string> Subgame;
    std::optional<analytics::ObjectMap> Payload;
    std::string CreatedAt;
    std::string AppVersion;
    bool Offline = false;
    std::int32_t SessionNumber = 0;
    // Stored in the binary form only; nothing sets it.
    std::uint8_t Type = 0;
    // The tracker's own report; never stored in the queue file.
    bool WarningEvent = false;

    // The binary form, current version.
    void Serialize(BinaryWriter& writer) const;
    // Reads one record of any version from 0 to 6; throws std::out_of_range when the bytes end early
    // and std::invalid_argument when a text in it is not UTF-8.
    static Stat Deserialize(BinaryReader& reader);
    // Every text, payload keys and values included, is UTF-8, so the record has a JSON form.
    bool HasValidText() const;

    // "2026-01-01T10:00:00.0000000Z": seven fraction digits, UTC.
    static std::string FormatDate(engine::DateTime utc);
};

void to_json(nlohmann::json& j, const Stat& stat);

} // namespace orvani
