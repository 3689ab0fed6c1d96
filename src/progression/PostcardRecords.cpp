/*
 * Converts postcard configs, the postcard list and the saved album to and from JSON, and answers a
 * few questions about them, such as which experts a postcard involves. nlohmann::json finds each
 * to_json and from_json pair by argument-dependent lookup, so the functions must stay in the
 * namespace of their types. Nested records convert through one another: an album writes its
 * postcards, and each postcard writes its story orders. Lists held by shared_ptr have no built-in
 * conversion and go through WriteShared and ReadShared. Both functions of a pair must use the same
 * key strings, which often differ from the field names.
 */
#include "progression/PostcardRecords.h"

#include "board/RecordJson.h"
#include "progression/RecordChecks.h"
#include "shell/LocalizationHelper.h"

#include <algorithm>
#include <stdexcept>

namespace lumvale {

using recordjson::Read;
using recordjson::RequireObject;
using recordjson::WriteIfSet;

namespace {

// Writes the pointed-to records, not the pointers. Each entry is dereferenced unchecked, so the
// list must hold no null pointers.
template <class T> nlohmann::json WriteShared(const std::vector<std::shared_ptr<T>>& list)
{
    // Starting from an array makes an empty list come out as [], where a default json value would
    // stay null.
    auto array = nlohmann::json::array();
    for (const auto& entry : list)
        array.push_back(*entry);
    return array;
}

// Builds a new list in file order. Each record is filled in place by from_json, so T needs only a
// default constructor; TaskPrioritizationInformation can be neither copied nor moved.
template <class T> std::vector<std::shared_ptr<T>> ReadShared(const nlohmann::json& array)
{
    // Iterating a json object would walk its values and a plain number would yield itself once, so
    // anything but an array is refused before the loop.
    if (!array.is_array())
        throw std::invalid_argument("expected a list of records");
    std::vector<std::shared_ptr<T>> list;
    list.reserve(array.size());
    for (const auto& entry : array) {
        auto record = std::make_shared<T>();
        from_json(entry, *record);
        list.push_back(std::move(record));
    }
    return list;
}

// Leaves the field as it was when the key is absent or null. The assignment happens after the
// whole list has parsed, so an entry that throws also leaves the old list in place.
template <class T>
void ReadShared(const nlohmann::json& j, std::string_view name, std::vector<std::shared_ptr<T>>& field)
{
    auto it = j.find(name);
    if (it != j.end() && !it->is_null())
        field = ReadShared<T>(*it);
}

} // namespace

std::string PostcardPreviewConfig::Name() const
{
    return LocalizationHelper::GetPostcardName(Id);
}

std::vector<std::string> PostcardConfig::GetAllExperts() const
{
    std::vector<std::string> experts;
    const auto add = [&](const std::string& id) {
        // A linear search keeps the order of first appearance, which a set would lose. Story
        // rewards A and B, postcard reward B and random orders from C and A give A, B, C.
        if (std::find(experts.begin(), experts.end(), id) == experts.end())
            experts.push_back(id);
    };
    const auto addRewarded = [&](const std::optional<std::vector<RewardConfig>>& rewards) {
        if (!rewards)
            return;
        for (const auto& reward : *rewards)
            if (reward.IsExpert())
                add(reward.InternalId.value_or(""));
    };
    for (const auto& order : StoryOrders)
        addRewarded(order.Rewards);
    addRewarded(Rewards);
    // Random orders count through the expert who gives them; their rewards are not looked at.
    for (const auto& order : RandomOrders)
        add(order.Expert);
    return experts;
}

bool PostcardData::GetTimeSpendForComplete(std::int64_t& seconds) const
{
    // Set before the check, so the caller never reads a stale value after false. A start of 1000
    // and a completion at 1600 give 600; a start of 1000 with completion still 0 gives false and
    // 0.
    seconds = 0;
    if (CompleteTime == 0 || StartTime == 0)
        return false;
    seconds = CompleteTime - StartTime;
    return true;
}

void to_json(nlohmann::json& j, const PostcardTriggerConfig& c)
{
    // ArgumentId and ResultId are stored as "trigger_internal_id" and "result_internal_id";
    // renaming a key here would orphan existing data.
    j = nlohmann::json { { "trigger_type", c.Type }, { "position", c.Position },
        { "trigger_internal_id", c.ArgumentId }, { "result_internal_id", c.ResultId } };
    WriteIfSet(j, "story_orders", c.StoryOrderIds);
}

void from_json(const nlohmann::json& j, PostcardTriggerConfig& c)
{
    RequireObject(j, "postcard trigger");
    Read(j, "trigger_type", c.Type);
    Read(j, "position", c.Position);
    Read(j, "story_orders", c.StoryOrderIds);
    Read(j, "trigger_internal_id", c.ArgumentId);
    Read(j, "result_internal_id", c.ResultId);
}

void to_json(nlohmann::json& j, const PostcardConfig& c)
{
    j = nlohmann::json { { "id", c.Id }, { "unlock_level", c.UnlockLevel }, { "position", c.Position },
        { "story_orders", c.StoryOrders }, { "random_orders", c.RandomOrders } };
    // The optional parts come after the assignment to j, which replaces the whole value and would
    // wipe keys added earlier.
    WriteIfSet(j, "rewards", c.Rewards);
    WriteIfSet(j, "additional_postcard_changes", c.Triggers);
}

void from_json(const nlohmann::json& j, PostcardConfig& c)
{
    RequireObject(j, "postcard");
    Read(j, "id", c.Id);
    Read(j, "unlock_level", c.UnlockLevel);
    Read(j, "position", c.Position);
    Read(j, "story_orders", c.StoryOrders);
    Read(j, "random_orders", c.RandomOrders);
    Read(j, "rewards", c.Rewards);
    Read(j, "additional_postcard_changes", c.Triggers);
}

void to_json(nlohmann::json& j, const PostcardResponse& r)
{
    // The inner braces make this an object with one key. With a single pair of braces, nlohmann
    // would build a two-element array.
    j = nlohmann::json { { "postcard", r.Postcard } };
}

void from_json(const nlohmann::json& j, PostcardResponse& r)
{
    RequireObject(j, "postcard file");
    Read(j, "postcard", r.Postcard);
}

void to_json(nlohmann::json& j, const PostcardPreviewConfig& c)
{
    j = nlohmann::json { { "id", c.Id }, { "position", c.Position }, { "unlock_level", c.UnlockLevel },
        { "main_asset_key", c.BundleId }, { "polaroid_image_url", c.PolaroidImageUrl },
        { "logo_image_url", c.LogoImageUrl } };
}

void from_json(const nlohmann::json& j, PostcardPreviewConfig& c)
{
    RequireObject(j, "postcard list entry");
    Read(j, "id", c.Id);
    Read(j, "position", c.Position);
    Read(j, "unlock_level", c.UnlockLevel);
    Read(j, "main_asset_key", c.BundleId);
    Read(j, "polaroid_image_url", c.PolaroidImageUrl);
    Read(j, "logo_image_url", c.LogoImageUrl);
}

void to_json(nlohmann::json& j, const PostcardPreviewsResponse& r)
{
    j = nlohmann::json { { "id", r.Id }, { "postcards", r.Postcards } };
}

void from_json(const nlohmann::json& j, PostcardPreviewsResponse& r)
{
    RequireObject(j, "postcard list file");
    Read(j, "id", r.Id);
    Read(j, "postcards", r.Postcards);
}

void to_json(nlohmann::json& j, const TaskPrioritizationInformation& t)
{
    j = nlohmann::json { { "expert_items", t.ExpertsItems }, { "expert_id", t.ExpertId } };
}

void from_json(const nlohmann::json& j, TaskPrioritizationInformation& t)
{
    RequireObject(j, "prioritised task entry");
    Read(j, "expert_items", t.ExpertsItems);
    Read(j, "expert_id", t.ExpertId);
}

void to_json(nlohmann::json& j, const PostcardOrderStatistics& s)
{
    j = nlohmann::json { { "postcard_id", s.PostcardId }, { "completed_count", s.CompletedCount } };
}

void from_json(const nlohmann::json& j, PostcardOrderStatistics& s)
{
    RequireObject(j, "postcard order statistics");
    Read(j, "postcard_id", s.PostcardId);
    Read(j, "completed_count", s.CompletedCount);
}

void to_json(nlohmann::json& j, const PostcardData& d)
{
    j = nlohmann::json { { "id", d.Id }, { "completed_orders", d.CompletedOrderIds },
        { "story_orders", WriteShared(d.StoryOrders) }, { "start_time", d.StartTime },
        { "complete_time", d.CompleteTime } };
}

void from_json(const nlohmann::json& j, PostcardData& d)
{
    RequireObject(j, "saved postcard");
    Read(j, "id", d.Id);
    Read(j, "completed_orders", d.CompletedOrderIds);
    // Creates new OrderData objects, so pointers taken from the list before this call still refer
    // to the old ones.
    ReadShared(j, "story_orders", d.StoryOrders);
    Read(j, "start_time", d.StartTime);
    Read(j, "complete_time", d.CompleteTime);
}

void to_json(nlohmann::json& j, const PendingOrderReward& r)
{
    j = nlohmann::json { { "grant_id", r.GrantId }, { "order_id", r.OrderId } };
    // Tests presence, not content: an empty reward list is written as [], while an unset one
    // leaves the key out.
    if (r.Rewards)
        j["rewards"] = *r.Rewards;
    if (r.UnclaimedOrder)
        j["unclaimed_order"] = *r.UnclaimedOrder;
}

void from_json(const nlohmann::json& j, PendingOrderReward& r)
{
    RequireObject(j, "pending order reward");
    Read(j, "grant_id", r.GrantId);
    Read(j, "order_id", r.OrderId);
    Read(j, "rewards", r.Rewards);
    Read(j, "unclaimed_order", r.UnclaimedOrder);
}

void to_json(nlohmann::json& j, const PendingOrderDelivery& d)
{
    auto items = nlohmann::json::array();
    for (const auto& taken : d.Items)
        items.push_back({ { "id", taken.Id }, { "position", taken.Position } });
    j = nlohmann::json { { "grant_id", d.GrantId }, { "items", std::move(items) } };
}

void from_json(const nlohmann::json& j, PendingOrderDelivery& d)
{
    RequireObject(j, "pending order delivery");
    Read(j, "grant_id", d.GrantId);
    // Cleared first, so reading into a used record does not append to its old items. Absent or
    // null "items" therefore means an empty list, unlike ReadShared, which keeps the field.
    d.Items.clear();
    if (auto items = j.find("items"); items != j.end() && !items->is_null())
        for (const auto& entry : *items) {
            RequireObject(entry, "delivered item");
            // A fresh Taken for each entry keeps one item's values from carrying over to the next.
            PendingOrderDelivery::Taken taken;
            Read(entry, "id", taken.Id);
            Read(entry, "position", taken.Position);
            d.Items.push_back(std::move(taken));
        }
}

void to_json(nlohmann::json& j, const PostcardAlbumData& d)
{
    j = nlohmann::json { { "postcards", WriteShared(d.Postcards) }, { "current_postcard_id", d.CurrentPostcardId },
        { "random_orders", WriteShared(d.RandomOrders) } };
    // An unset list leaves the key out and an empty one is written as [], so the two states stay
    // distinct after a reload.
    if (d.PrioritizedTaskOrders)
        j["prioritized_task_orders"] = WriteShared(*d.PrioritizedTaskOrders);
    // Only while a payment is under way, so a settled album reads as before.
    if (!d.PendingOrderRewards.empty())
        j["pending_order_rewards"] = d.PendingOrderRewards;
    if (!d.PendingDeliveries.empty())
        j["pending_deliveries"] = d.PendingDeliveries;
}

// Fields are replaced one by one, so a malformed later list throws with the earlier ones already
// changed. Read into a fresh object when the old album must survive a failure.
void from_json(const nlohmann::json& j, PostcardAlbumData& d)
{
    RequireObject(j, "saved album");
    ReadShared(j, "postcards", d.Postcards);
    Read(j, "current_postcard_id", d.CurrentPostcardId);
    ReadShared(j, "random_orders", d.RandomOrders);
    // Handled by hand because the field is an optional around the list, which the three-argument
    // ReadShared does not take. With the key absent or null the optional keeps its state, unset in
    // a fresh album.
    auto prioritized = j.find("prioritized_task_orders");
    if (prioritized != j.end() && !prioritized->is_null())
        d.PrioritizedTaskOrders = ReadShared<TaskPrioritizationInformation>(*prioritized);
    // Both pending keys are missing from an album saved with nothing owed, so their absence is
    // normal input.
    Read(j, "pending_order_rewards", d.PendingOrderRewards);
    Read(j, "pending_deliveries", d.PendingDeliveries);
}

} // namespace lumvale
