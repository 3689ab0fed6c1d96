#include "services/server/RewardRecords.h"

#include "platform/core/Json.h"

namespace orvani {

using engine::ReadMember;

namespace rewards {

void from_json(const nlohmann::json& j, RewardOperation& o)
{
    ReadMember(j, "type", o.type);
    const auto attributes = j.find("attributes");
    if (attributes != j.end() && attributes->is_object()) {
        RewardOperation::AttributesData data;
        ReadMember(*attributes, "results_number", data.results_number);
        o.attributes = data;
    }
}

void to_json(nlohmann::json& j, const RewardOperation& o)
{
    j = nlohmann::json { { "type", o.type } };
    j["attributes"]
        = o.attributes ? nlohmann::json { { "results_number", o.attributes->results_number } } : nlohmann::json();
}

void from_json(const nlohmann::json& j, Reward& r)
{
    ReadMember(j, "id", r.Name);
    ReadMember(j, "reward_type", r.RewardType);
    ReadMember(j, "internal_id", r.InternalId);
    ReadMember(j, "quantity", r.Quantity);
    ReadMember(j, "pre_discount_amount", r.PrediscountAmount);
    ReadMember(j, "content", r.Rewards);
    ReadMember(j, "attributes", r.Attributes);
    const auto operation = j.find("operation");
    if (operation != j.end() && operation->is_object())
        r.Operation = operation->get<RewardOperation>();
}

void to_json(nlohmann::json& j, const Reward& r)
{
    j = nlohmann::json { { "id", r.Name }, { "reward_type", r.RewardType }, { "internal_id", r.InternalId },
        { "quantity", r.Quantity }, { "pre_discount_amount", r.PrediscountAmount }, { "content", r.Rewards },
        { "attributes", r.Attributes } };
    j["operation"] = r.Operation ? nlohmann::json(*r.Operation) : nlohmann::json();
}

} // namespace rewards

void from_json(const nlohmann::json& j, UserReward& r)
{
    ReadMember(j, "user_reward_id", r.Id);
    ReadMember(j, "status", r.Status);
    ReadMember(j, "reward", r.Reward);
    ReadMember(j, "metadata", r.Metadata);
}

void to_json(nlohmann::json& j, const UserReward& r)
{
    j = nlohmann::json { { "user_reward_id", r.Id }, { "status", r.Status }, { "reward", r.Reward },
        { "metadata", r.Metadata } };
}

void to_json(nlohmann::json& j, const UnconsumedRequest&)
{
    j = nlohmann::json::object();
}

void from_json(const nlohmann::json& j, UnconsumedResponse& r)
{
    ReadMember(j, "items", r.items);
}

void to_json(nlohmann::json& j, const ConsumeCallRequest2& r)
{
    j = nlohmann::json { { "user_reward_ids", r.user_reward_ids } };
}

} // namespace orvani
