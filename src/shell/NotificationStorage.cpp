/*
 * Keeps scheduled notifications grouped by channel and mirrors them as JSON text in the
 * preferences store. Load builds the object from that text. Adding or removing changes the vector
 * in memory and then calls Save, which turns the whole schedule into text through ToText and
 * flushes it. The stored text is rewritten in full each time, so two instances loaded side by side
 * would overwrite each other's changes.
 */
#include "shell/NotificationStorage.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"
#include "services/storage/PreferencesEx.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace lumvale {

namespace {

// Returns a pointer into the vector, or null when no entry has this id. The pointer goes stale as
// soon as an entry is added to or erased from the vector.
StoredNotificationChannelData* FindChannel(std::vector<StoredNotificationChannelData>& channels, const std::string& id)
{
    auto it = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.channelId == id; });
    return it == channels.end() ? nullptr : &*it;
}

} // namespace

NotificationStorage NotificationStorage::Load()
{
    NotificationStorage storage;
    auto& preferences = orvani::PreferencesEx::Store();
    if (!preferences.HasKey(PrefsKey))
        return storage;
    const auto text = preferences.GetString(PrefsKey);
    try {
        // One bad record rejects the whole text: at() throws on a missing member and value()
        // throws on one of the wrong type, though a missing "channelId" or "data" inside a
        // notification just reads as an empty string.
        const auto j = engine::ParseJson(text);
        for (const auto& channel : j.at("storedChannelsData")) {
            StoredNotificationChannelData entry;
            entry.channelId = channel.at("channelId").get<std::string>();
            for (const auto& n : channel.at("notifications"))
                entry.notifications.push_back(
                    { engine::GetInteger<std::int32_t>(n.at("id")), n.value("channelId", ""), n.value("data", "") });
            storage.storedChannelsData.push_back(std::move(entry));
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Stored notification schedule unreadable, starting empty: ") + error.what());
        // Only the copy is written here. The unreadable text also stays under PrefsKey until the
        // next Save replaces it, and a later failure overwrites the earlier copy.
        preferences.SetString(CorruptKey, text);
        preferences.Save();
        // Channels read before the failure are dropped too, so the result is either the full
        // schedule or an empty one.
        storage.storedChannelsData.clear();
    }
    return storage;
}

// Ids are not checked for duplicates: adding id 7 twice to one channel stores two records, and one
// RemoveNotification(7) then leaves the second.
void NotificationStorage::AddNotification(
    std::int32_t notificationId, const std::string& channel, const std::string& data)
{
    if (auto* entry = FindChannel(storedChannelsData, channel))
        entry->notifications.push_back({ notificationId, channel, data });
    else
        storedChannelsData.push_back({ channel, { { notificationId, channel, data } } });
    Save();
}

void NotificationStorage::RemoveNotification(std::int32_t notificationId, const std::string& channel)
{
    if (auto* entry = FindChannel(storedChannelsData, channel)) {
        auto& list = entry->notifications;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& n) { return n.id == notificationId; });
        if (it != list.end())
            list.erase(it);
        // A channel that loses its last notification is dropped. This destroys the vector that
        // list refers to, so list must not be used afterwards.
        if (list.empty())
            std::erase_if(storedChannelsData, [&](const auto& c) { return c.channelId == channel; });
    }
    Save();
}

std::vector<StoredNotificationData> NotificationStorage::GetChannelNotifications(const std::string& channel) const
{
    auto it = std::find_if(
        storedChannelsData.begin(), storedChannelsData.end(), [&](const auto& c) { return c.channelId == channel; });
    return it == storedChannelsData.end() ? std::vector<StoredNotificationData> {} : it->notifications;
}

std::string NotificationStorage::ToText() const
{
    // ordered_json writes members in the order they are assigned, so one notification gives
    // {"storedChannelsData":[{"channelId":"a","notifications":[{"id":7,"channelId":"a","data":"x"}]}]}.
    nlohmann::ordered_json channels = nlohmann::ordered_json::array();
    for (const auto& channel : storedChannelsData) {
        nlohmann::ordered_json notifications = nlohmann::ordered_json::array();
        for (const auto& n : channel.notifications) {
            nlohmann::ordered_json entry;
            entry["id"] = n.id;
            entry["channelId"] = n.channelId;
            entry["data"] = n.data;
            notifications.push_back(std::move(entry));
        }
        nlohmann::ordered_json c;
        c["channelId"] = channel.channelId;
        c["notifications"] = std::move(notifications);
        channels.push_back(std::move(c));
    }
    nlohmann::ordered_json top;
    top["storedChannelsData"] = std::move(channels);
    return top.dump();
}

void NotificationStorage::Save() const
{
    auto& preferences = orvani::PreferencesEx::Store();
    preferences.SetString(PrefsKey, ToText());
    preferences.Save();
}

} // namespace lumvale
