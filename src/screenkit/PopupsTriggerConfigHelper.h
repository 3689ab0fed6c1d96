#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// The remote record "popups": which start-up popups show, in which order, on which counted app
// and game starts.
class PopupsTriggerConfigHelper {
public:
    static constexpr const char* RemoteConfigKey = "popups";

    struct TriggerCondition {
        std::int32_t AppStart = 0;
        std::int32_t GameStart = 0;
        bool operator==(const TriggerCondition&) const = default;
        // "AppStart: {0}, GameStart: {1}"
        std::string ToString() const;
    };

    struct PopupTriggerConfig {
        struct Condition {
            std::vector<std::int32_t> app_starts;
            std::vector<std::int32_t> game_starts;
        };
        struct PopupTrigger {
            std::vector<Condition> conditions;
        };
        std::vector<std::string> order;
        std::map<std::string, PopupTrigger> triggers;
    };

    // Read anew on every call; none when the key is missing or unreadable (logged).
    static std::optional<PopupTriggerConfig> GetConfig();
    static std::vector<std::string> PopupOrder();
    // True when some condition of the popup's trigger lists both counts.
    static bool CanShowPopup(const std::string& popupName, const TriggerCondition& condition);
};

void from_json(const nlohmann::json& j, PopupsTriggerConfigHelper::PopupTriggerConfig::Condition& c);
void from_json(const nlohmann::json& j, PopupsTriggerConfigHelper::PopupTriggerConfig::PopupTrigger& t);
void from_json(const nlohmann::json& j, PopupsTriggerConfigHelper::PopupTriggerConfig& c);

} // namespace lumvale
