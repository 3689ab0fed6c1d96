/*
 * Converts the init answer and its soft-update offer to and from JSON, either straight from a body
 * or from a base response already parsed. A missing or null offer leaves the optional empty in
 * both routes.
 */
#include "shell/MergeInitCallResponse.h"

#include "platform/core/Log.h"

namespace lumvale {

std::string SoftUpdateConfig::ToString() const
{
    std::string text = std::string("SoftUpdateResponse.Enabled: ") + (Enabled ? "True" : "False") + "\n";
    for (const auto& reward : Rewards)
        text += "rewardConfig data: " + reward.dump() + "\n\n";
    return text;
}

void to_json(nlohmann::json& j, const SoftUpdateConfig& config)
{
    j = { { "enabled", config.Enabled }, { "rewards", config.Rewards } };
}

void from_json(const nlohmann::json& j, SoftUpdateConfig& config)
{
    config.Enabled = j.value("enabled", false);
    config.Rewards.clear();
    if (j.contains("rewards") && !j.at("rewards").is_null())
        config.Rewards = j.at("rewards").get<std::vector<nlohmann::json>>();
}

void from_json(const nlohmann::json& j, MergeInitCallResponse& response)
{
    // The cast picks the base type's overload; without it this function would call itself without
    // end.
    from_json(j, static_cast<orvani::gameserver::InitCallResponse&>(response));
    // Clears an offer left from an earlier read when the same object is filled again.
    response.SoftUpdateConfig.reset();
    if (j.contains("soft_update") && !j.at("soft_update").is_null())
        response.SoftUpdateConfig = j.at("soft_update").get<lumvale::SoftUpdateConfig>();
}

MergeInitCallResponse MergeInitCallResponse::From(const orvani::gameserver::InitCallResponse& response)
{
    MergeInitCallResponse merge;
    static_cast<orvani::gameserver::InitCallResponse&>(merge) = response;
    // A malformed offer costs only the offer: the error is logged and the base members copied
    // above are still returned. The from_json route lets the exception through instead.
    try {
        const auto& body = response.body;
        if (body.is_object() && body.contains("soft_update") && !body.at("soft_update").is_null())
            merge.SoftUpdateConfig = body.at("soft_update").get<lumvale::SoftUpdateConfig>();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Init response: \"soft_update\" unreadable: ") + error.what());
    }
    return merge;
}

std::string MergeInitCallResponse::ToString() const
{
    return SoftUpdateConfig ? SoftUpdateConfig->ToString() : std::string();
}

} // namespace lumvale
