/*
 * Turns the category JSON into the records the notification code passes around. BuiltIn parses the
 * resource into designer assets, and Initialize then converts those into the NotificationInfo
 * table that lookups use, so a provider has no usable categories until both have run. The
 * remaining constructors normalise timing and callback data.
 */
#include "shell/NotificationRecords.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"

#include <algorithm>
#include <limits>

namespace lumvale {

// Only the lower bound changes a value: 0 or -3 becomes 1, while 5 stays 5.
NotificationTimeInfo::NotificationTimeInfo(
    engine::DateTime fireDate, std::int32_t timesToShow, engine::TimeSpan repeatInterval)
    : FireDate(fireDate)
    , RepeatInterval(repeatInterval)
    , TimesToShowCount(std::clamp(timesToShow, 1, std::numeric_limits<std::int32_t>::max()))
{ }

// The numeric id becomes decimal text, 42 giving "42", and the channel id serves as the category
// id.
NotificationCallbackData::NotificationCallbackData(const engine::NotificationIntent& intent)
    : id(std::to_string(intent.Id))
    , categoryId(intent.ChannelId)
    , data(intent.Notification.IntentData)
{ }

NotificationCallbackData::NotificationCallbackData(
    std::string channelId, std::int32_t notificationId, std::string intentData)
    : id(std::to_string(notificationId))
    , categoryId(std::move(channelId))
    , data(std::move(intentData))
{ }

NotificationInfo NotificationData::GetInfo() const
{
    // Every optional text gets a value here, so a field the asset left out arrives as an empty
    // string, not as nullopt.
    NotificationInfo info;
    info.NotificationId = notificationId;
    info.Title = title;
    info.Subtitle = subtitle;
    info.Body = body;
    info.CategoryIdentifier = categoryIdentifier;
    info.Data = data;
    info.ShowBadge = showBadge;
    info.ChannelName = channelName;
    info.ChannelDescription = channelDescription;
    info.LargeIconId = largeIconId;
    info.SmallIconId = smallIconId;
    info.ShowInForeground = showInForeground;
    return info;
}

void from_json(const nlohmann::json& j, NotificationData& data)
{
    data.notificationId = j.value("notification_id", "");
    data.title = j.value("title", "");
    data.subtitle = j.value("subtitle", "");
    data.body = j.value("body", "");
    // The one required member: at() throws when it is absent. The others fall back to a default
    // when missing, but still throw when present with the wrong type, null included.
    data.categoryIdentifier = j.at("category_identifier").get<std::string>();
    data.data = j.value("data", "");
    data.showBadge = j.value("show_badge", false);
    data.showInForeground = j.value("show_in_foreground", true);
    data.channelName = j.value("channel_name", "");
    data.channelDescription = j.value("channel_description", "");
    data.largeIconId = j.value("large_icon_id", "");
    data.smallIconId = j.value("small_icon_id", "");
}

void NotificationDataProvider::Initialize()
{
    // Clearing first lets a repeated call rebuild the table without duplicates.
    LocalCategoriesInfo.clear();
    for (const auto& asset : localCategories)
        LocalCategoriesInfo.push_back(asset.GetInfo());
}

NotificationDataProvider NotificationDataProvider::BuiltIn()
{
    NotificationDataProvider provider;
    const auto json = engine::Resources().LoadJson("NotificationCategories");
    if (!json)
        return provider;
    try {
        // One bad entry throws out of the whole conversion, so nine good categories beside it are
        // lost too.
        provider.localCategories = json->at("categories").get<std::vector<NotificationData>>();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Notification categories unreadable: ") + error.what());
        provider.localCategories.clear();
    }
    return provider;
}

} // namespace lumvale
