/*
 * Builds order records and converts them and their configuration to and from JSON. The nlohmann
 * library finds the to_json and from_json pairs by argument type, so writing an OrderData also
 * writes its config with the tasks nested in it. The member names form the saved format, so a name
 * has to change on both sides together. An unknown order type or a malformed task index ends the
 * reading with an exception.
 */
#include "progression/OrderRecords.h"

#include "board/RecordJson.h"
#include "progression/RecordChecks.h"
#include "shell/LocalizationHelper.h"

#include <stdexcept>

namespace lumvale {

using recordjson::Read;
using recordjson::RequireObject;
using recordjson::WriteIfSet;

std::string OrderConfig::Name() const
{
    return LocalizationHelper::GetOrderName(Id);
}

OrderData::OrderData()
    : Config(std::make_shared<OrderConfig>())
{ }

OrderData::OrderData(OrderType type, std::shared_ptr<OrderConfig> config)
    : Type(type)
    , Config(config ? std::move(config) : std::make_shared<OrderConfig>())
{
    // Reads the id through the member, since the parameter may have been moved from.
    Id = type == OrderType::Random ? Config->RandomOrderId : Config->Id;
}

OrderData OrderData::CopyOf(const OrderData& other)
{
    // Filled field by field because the copy constructor is deleted; a new field reaches the copy
    // only if it is added here. Config is shared, so a change made through one record shows in the
    // other.
    OrderData copy;
    copy.Id = other.Id;
    copy.Type = other.Type;
    copy.TaskIndex = other.TaskIndex;
    copy.Config = other.Config;
    copy.StartedAt = other.StartedAt;
    copy.FinishedAt = other.FinishedAt;
    copy.FinishedFromOrderPopup = other.FinishedFromOrderPopup;
    return copy;
}

bool OrderData::GetTimeSpendForComplete(std::int64_t& seconds) const
{
    seconds = 0;
    // Zero means not recorded and must not enter the subtraction; 100 and 160 give 60 seconds.
    if (FinishedAt == 0 || StartedAt == 0)
        return false;
    seconds = FinishedAt - StartedAt;
    return true;
}

void to_json(nlohmann::json& j, const RequiredItemConfig& c)
{
    j = nlohmann::json { { "id", c.Id }, { "quantity", c.Quantity } };
}

void from_json(const nlohmann::json& j, RequiredItemConfig& c)
{
    RequireObject(j, "required item");
    Read(j, "id", c.Id);
    Read(j, "quantity", c.Quantity);
}

void to_json(nlohmann::json& j, const OrderTaskConfig& c)
{
    j = nlohmann::json { { "id", c.Id }, { "position", c.Position } };
    WriteIfSet(j, "required_items", c.RequiredItems);
    WriteIfSet(j, "rewards", c.Rewards);
}

void from_json(const nlohmann::json& j, OrderTaskConfig& c)
{
    RequireObject(j, "order task");
    Read(j, "id", c.Id);
    Read(j, "position", c.Position);
    Read(j, "required_items", c.RequiredItems);
    Read(j, "rewards", c.Rewards);
}

void to_json(nlohmann::json& j, const OrderConfig& c)
{
    j = nlohmann::json { { "id", c.Id }, { "internal_id", c.RandomOrderId }, { "expert", c.Expert },
        { "position", c.Position }, { "repeatable", c.Repeatable } };
    WriteIfSet(j, "prerequisite_orders", c.PrerequisiteOrders);
    WriteIfSet(j, "required_items", c.RequiredItems);
    WriteIfSet(j, "rewards", c.Rewards);
    WriteIfSet(j, "tasks", c.Tasks);
}

void from_json(const nlohmann::json& j, OrderConfig& c)
{
    RequireObject(j, "order");
    Read(j, "id", c.Id);
    Read(j, "internal_id", c.RandomOrderId);
    Read(j, "prerequisite_orders", c.PrerequisiteOrders);
    Read(j, "required_items", c.RequiredItems);
    Read(j, "rewards", c.Rewards);
    Read(j, "tasks", c.Tasks);
    Read(j, "expert", c.Expert);
    Read(j, "position", c.Position);
    Read(j, "repeatable", c.Repeatable);
}

void to_json(nlohmann::json& j, const OrderData& d)
{
    j = nlohmann::json { { "id", d.Id }, { "type", static_cast<std::int32_t>(d.Type) }, { "task_index", d.TaskIndex },
        { "config", *d.Config }, { "started_at", d.StartedAt }, { "finished_at", d.FinishedAt },
        { "finishedFromGameScreen", d.FinishedFromOrderPopup } };
    // An empty map is written as an empty object and reads back as an empty map; an unset one
    // leaves the member out.
    if (d.TasksStartedAt) {
        // Task indices are the object's member names.
        auto times = nlohmann::json::object();
        for (const auto& [index, seconds] : *d.TasksStartedAt)
            times[std::to_string(index)] = seconds;
        j["started_tasks_at"] = std::move(times);
    }
}

void from_json(const nlohmann::json& j, OrderData& d)
{
    RequireObject(j, "order record");
    Read(j, "id", d.Id);
    std::int32_t type = static_cast<std::int32_t>(d.Type);
    Read(j, "type", type);
    // Checked before the cast, which would accept any number and yield a value that is no
    // enumerator.
    if (type != static_cast<std::int32_t>(OrderType::Story) && type != static_cast<std::int32_t>(OrderType::Random))
        throw std::invalid_argument("unknown order type " + std::to_string(type));
    d.Type = static_cast<OrderType>(type);
    Read(j, "task_index", d.TaskIndex);
    // Read into a new object rather than through d.Config, which may be shared with copies made by
    // CopyOf.
    OrderConfig config;
    Read(j, "config", config);
    d.Config = std::make_shared<OrderConfig>(std::move(config));
    Read(j, "started_at", d.StartedAt);
    Read(j, "finished_at", d.FinishedAt);
    Read(j, "finishedFromGameScreen", d.FinishedFromOrderPopup);
    const auto times = j.find("started_tasks_at");
    if (times != j.end() && !times->is_null()) {
        RequireObject(*times, "\"started_tasks_at\"");
        std::map<std::int32_t, std::int64_t> map;
        for (const auto& [key, value] : times->items()) {
            std::size_t used = 0;
            const auto index = std::stoi(key, &used);
            // For the key "12a" stoi returns 12 with used at 2, short of the size 3. A key that
            // does not begin with a number makes stoi itself throw.
            if (used != key.size())
                throw std::invalid_argument("task index \"" + key + "\" is not a number");
            map[index] = engine::GetInteger<std::int64_t>(value);
        }
        // Set only after every entry has been read, so a bad key leaves the former map in place.
        d.TasksStartedAt = std::move(map);
    }
}

} // namespace lumvale
