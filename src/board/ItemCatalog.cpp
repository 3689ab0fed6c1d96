/*
 * Turns catalogue data into an indexed, immutable set of items and lines, or refuses it as a
 * whole. Loading from JSON collects read errors record by record, adds the cross-reference faults
 * found by Check, and builds the catalogue only if the combined list is empty. Loading from a
 * ready response goes straight to Check. Lookups then go through an index from id to position in
 * the item vector.
 */
#include "board/ItemCatalog.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"

#include <set>
#include <stdexcept>
#include <unordered_set>

namespace lumvale {

namespace {
std::string Quote(std::string_view id)
{
    std::string quoted;
    quoted.reserve(id.size() + 2);
    quoted.push_back('"');
    quoted.append(id);
    quoted.push_back('"');
    return quoted;
}

// Puts the separator between entries only: "a" and "b" give "a; b", and an empty list gives an
// empty string.
std::string JoinFaults(const std::vector<std::string>& faults)
{
    std::string text;
    for (const auto& fault : faults) {
        if (!text.empty())
            text += "; ";
        text += fault;
    }
    return text;
}

void ReportFaults(std::int32_t catalogId, const std::vector<std::string>& faults)
{
    engine::Log::Error("Item catalogue " + std::to_string(catalogId) + " refused, " + std::to_string(faults.size())
        + " fault(s): " + JoinFaults(faults));
}
} // namespace

std::optional<ItemCatalog> ItemCatalog::Load(const nlohmann::json& file)
{
    std::vector<std::string> faults;
    ItemCatalogResponse response;
    // Nothing else can be read from a non-object, so this fault is reported alone, under id 0
    // because no id is known yet.
    if (!file.is_object()) {
        ReportFaults(0, { "the file is not a JSON object" });
        return std::nullopt;
    }
    // A missing or null id is accepted and leaves the default. An unreadable one becomes a fault,
    // and reading goes on to the arrays.
    try {
        if (auto it = file.find("id"); it != file.end() && !it->is_null())
            engine::GetValue(*it, response.Id);
    } catch (const std::exception& error) {
        faults.push_back(std::string("\"id\": ") + error.what());
    }
    // Members are read one record at a time so that one broken record does not hide the others.
    auto readArray = [&](const char* member, auto& out, const char* what) {
        auto it = file.find(member);
        // An absent or null array counts as empty, not as a fault.
        if (it == file.end() || it->is_null())
            return;
        if (!it->is_array()) {
            faults.push_back(std::string("\"") + member + "\" is not an array");
            return;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& entry = (*it)[i];
            try {
                out.push_back(entry.template get<typename std::decay_t<decltype(out)>::value_type>());
            } catch (const std::exception& error) {
                // The position is always given, and the id is added only when it can be read as a
                // string, so building the message cannot throw on a badly typed id.
                std::string name = entry.is_object() && entry.contains("id") && entry["id"].is_string()
                    ? " " + Quote(entry["id"].get<std::string>())
                    : "";
                faults.push_back(std::string(what) + " #" + std::to_string(i) + name + " unreadable: " + error.what());
            }
        }
    };
    readArray("items", response.Items, "item");
    readArray("lines", response.Lines, "line");

    // Runs even after read errors, to report everything at once. A record that failed to read is
    // absent from the response, so references to it show up here as unknown ids too.
    auto checked = Check(response);
    faults.insert(faults.end(), checked.begin(), checked.end());
    if (!faults.empty()) {
        ReportFaults(response.Id, faults);
        return std::nullopt;
    }
    return ItemCatalog(std::move(response));
}

std::optional<ItemCatalog> ItemCatalog::Load(ItemCatalogResponse response)
{
    auto faults = Check(response);
    if (!faults.empty()) {
        ReportFaults(response.Id, faults);
        return std::nullopt;
    }
    return ItemCatalog(std::move(response));
}

// Works in passes: first the ids, then the references between records, then the reach of the
// lines. The later passes rely on byId being complete, so an item may refer to one listed after
// it.
std::vector<std::string> ItemCatalog::Check(const ItemCatalogResponse& response)
{
    std::vector<std::string> faults;
    // Points into response.Items, which stays unchanged for the whole check.
    std::unordered_map<std::string, const ItemConfig*> byId;
    for (const auto& item : response.Items) {
        if (item.Id.empty()) {
            faults.push_back("an item has no id");
            continue;
        }
        // The first entry with an id stays in the map, and later ones only add a fault.
        if (!byId.emplace(item.Id, &item).second)
            faults.push_back("item " + Quote(item.Id) + " is listed more than once");
    }
    auto requireItem = [&](const std::string& owner, std::string_view member, std::string_view id) {
        if (!byId.contains(std::string(id)))
            faults.push_back("item " + Quote(owner) + " " + std::string(member) + " names unknown item " + Quote(id));
    };

    std::unordered_set<std::string> lineStarts;
    for (const auto& line : response.Lines) {
        if (!byId.contains(line.ItemId))
            faults.push_back("line " + Quote(line.Id) + " starts with unknown item " + Quote(line.ItemId));
        // Added even when the item is unknown; the set is only asked about items that exist.
        lineStarts.insert(line.ItemId);
    }

    std::vector<std::string> missingBonus;
    for (const auto& item : response.Items) {
        if (item.MergeInto)
            requireItem(item.Id, "\"merge_into\"", *item.MergeInto);
        for (const auto* producer : { &item.ActiveProducer, &item.PassiveProducer }) {
            if (!*producer)
                continue;
            for (const auto& entry : (*producer)->ProduceList)
                requireItem(item.Id, "\"produce_list\"", entry.Id);
            // An empty target string is treated like an unset one and needs no matching item.
            if ((*producer)->TransformsInto && !(*producer)->TransformsInto->empty())
                requireItem(item.Id, "\"transform_into\"", *(*producer)->TransformsInto);
        }
        if (item.Lock && item.Lock->TransformsInto && !item.Lock->TransformsInto->empty())
            requireItem(item.Id, "lock \"transforms_into\"", *item.Lock->TransformsInto);
        // Chains are walked from level-1 items, so each of these needs a line record that starts
        // with it.
        if (item.Level == 1 && !lineStarts.contains(item.Id))
            faults.push_back("level-1 item " + Quote(item.Id) + " has no line");
        // Collected apart from the faults, so an unknown bonus id ends in a warning and does not
        // refuse the catalogue.
        if (item.MergeSpawnProbabilityList) {
            for (const auto& entry : *item.MergeSpawnProbabilityList)
                if (!byId.contains(entry.Id))
                    missingBonus.push_back(Quote(item.Id) + " -> " + Quote(entry.Id));
        }
    }

    // The lines as the registry builds them: from each level-1 item along "merge_into" while the
    // level rises.
    std::unordered_set<std::string> onLine;
    // With A (level 1) into B (2) into C (3) into D (3), the walk marks A, B and C and stops
    // before D, because the level no longer rises. An item that no such walk reaches lies on no
    // line.
    for (const auto& item : response.Items) {
        if (item.Level != 1)
            continue;
        const ItemConfig* current = &item;
        std::set<std::string> seen;
        onLine.insert(current->Id);
        while (current->MergeInto && seen.insert(current->Id).second) {
            auto next = byId.find(*current->MergeInto);
            // An unknown target was already reported by the reference pass, so here it just ends
            // the chain.
            if (next == byId.end() || current->Level >= next->second->Level)
                break;
            current = next->second;
            onLine.insert(current->Id);
        }
    }
    for (const auto& item : response.Items) {
        for (const auto* producer : { &item.ActiveProducer, &item.PassiveProducer }) {
            if (!*producer)
                continue;
            if (!onLine.contains(item.Id))
                faults.push_back("producer " + Quote(item.Id) + " lies on no line");
            // The byId test avoids a second fault for a product already reported as unknown.
            for (const auto& entry : (*producer)->ProduceList)
                if (byId.contains(entry.Id) && !onLine.contains(entry.Id))
                    faults.push_back(
                        "product " + Quote(entry.Id) + " of producer " + Quote(item.Id) + " lies on no line");
        }
    }

    // Logged whether or not there are faults, and not part of the returned list.
    if (!missingBonus.empty())
        engine::Log::Warning("Item catalogue " + std::to_string(response.Id)
            + ": merge bonus ids not in the catalogue, skipped: " + JoinFaults(missingBonus));
    return faults;
}

// Expects a response that passed Check; with duplicate ids, emplace would index only the first.
ItemCatalog::ItemCatalog(ItemCatalogResponse response)
    : id_(response.Id)
    , items_(std::move(response.Items))
    , lines_(std::move(response.Lines))
{
    index_.reserve(items_.size());
    // Stores positions rather than pointers, so the index still fits after the catalogue is copied
    // or moved.
    for (std::size_t i = 0; i < items_.size(); ++i)
        index_.emplace(items_[i].Id, i);
}

bool ItemCatalog::HasItemConfig(std::string_view id) const
{
    return FindItemConfig(id) != nullptr;
}

// Gives null for an unknown id. The pointer leads into items_, so it must not outlive this
// catalogue.
const ItemConfig* ItemCatalog::FindItemConfig(std::string_view id) const
{
    auto it = index_.find(std::string(id));
    return it == index_.end() ? nullptr : &items_[it->second];
}

// For callers that treat an unknown id as an error; the others use FindItemConfig and test for
// null.
const ItemConfig& ItemCatalog::GetItemConfig(std::string_view id) const
{
    if (const auto* config = FindItemConfig(id))
        return *config;
    throw std::out_of_range("Could not find config with id " + std::string(id));
}

} // namespace lumvale
