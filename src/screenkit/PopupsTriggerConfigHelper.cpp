#include "screenkit/PopupsTriggerConfigHelper.h"

#include "platform/core/Json.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace lumvale {

void from_json(const nlohmann::json& j, PopupsTriggerConfigHelper::PopupTriggerConfig::Condition& c)
{
    engine::GetValue(j.at("app_starts"), c.app_starts);
    engine::GetValue(j.at("game_starts"), c.game_starts);
}

void from_json(const nlohmann::json& j, PopupsTriggerConfigHelper::PopupTriggerConfig::PopupTrigger& t)
{
    j.at("conditions").get_to(t.conditions);
}

void from_json(const nlohmann::json& j, PopupsTriggerConfigHelper::PopupTriggerConfig& c)
{
    if (j.contains("order"))
        j.at("order").get_to(c.order);
    if (j.contains("triggers"))
        j.at("triggers").get_to(c.triggers);
}

std::string PopupsTriggerConfigHelper::TriggerCondition::ToString() const
{
    return fmt::format("AppStart: {}, GameStart: {}", AppStart, GameStart);
}

std::optional<PopupsTriggerConfigHelper::PopupTriggerConfig> PopupsTriggerConfigHelper::GetConfig()
{
    return orvani::SDK::RemoteConfig().GetObject<PopupTriggerConfig>(RemoteConfigKey);
}

std::vector<std::string> PopupsTriggerConfigHelper::PopupOrder()
{
    auto config = GetConfig();
    return config ? std::move(config->order) : std::vector<std::string> {};
}

bool PopupsTriggerConfigHelper::CanShowPopup(const std::string& popupName, const TriggerCondition& condition)
{
    const auto config = GetConfig();
    if (!config)
        return false;
    const auto trigger = config->triggers.find(popupName);
    if (trigger == config->triggers.end())
        return false;
    const auto lists = [](const std::vector<std::int32_t>& values, std::int32_t value) {
        return std::find(values.begin(), values.end(), value) != values.end();
    };
    return std::any_of(trigger->second.conditions.begin(), trigger->second.conditions.end(), [&](const auto& each) {
        return lists(each.app_starts, condition.AppStart) && lists(each.game_starts, condition.GameStart);
    });
}

} // namespace lumvale
