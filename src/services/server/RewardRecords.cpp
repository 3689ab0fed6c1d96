#include "services/server/RewardRecords.h"

#include "platform/core/Json.h"

namespace orvani {

namespace {

template <class T> void Read(const nlohmann::json& j, const char* name, T& field)
{
    const auto found = j.find(name);
    if (found != j.end() && !found->is_null())
        engine::GetValue(*found, field);
}

} // namespace

namespace rewards {

void from_json(const nlohmann::json& j, RewardOperation& o)
{
    Read(j, "type", o.type);
    const auto attributes = j.find("attributes");
    if (attributes != j.end() && attributes->is_object()) {
        RewardOperation::AttributesData data;
        Read(*attributes, "results_number", data.results_number);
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
    Read(j, "id", r.Name);
    Read(j, "reward_type", r.RewardType);
    Read(j, "internal_id", r.InternalId);
    Read(j, "quantity", r.Quantity);
    Read(j, "pre_discount_amount", r.PrediscountAmount);
    Read(j, "content", r.Rewards);
    Read(j, "attributes", r.Attributes);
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
    Read(j, "user_reward_id", r.Id);
    Read(j, "status", r.Status);
    Read(j, "reward", r.Reward);
    Read(j, "metadata", r.Metadata);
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
    Read(j, "items", r.items);
}

void to_json(nlohmann::json& j, const ConsumeCallRequest2& r)
{
    j = nlohmann::json { { "user_reward_ids", r.user_reward_ids } };
}

} // namespace orvani
