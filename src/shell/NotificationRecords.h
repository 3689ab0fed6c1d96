#pragma once

#include "platform/core/DateTime.h"
#include "platform/vendors/LocalNotificationCenter.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// One notification category, copied on every hand-over. The category id is also the id of the
// device's notification channel.
struct NotificationInfo {
    std::optional<std::string> NotificationId;
    std::optional<std::string> Title;
    std::optional<std::string> Subtitle;
    std::optional<std::string> Body;
    std::optional<std::string> CategoryIdentifier;
    std::optional<std::string> Data;
    bool ShowBadge = false;
    std::optional<std::string> ChannelName;
    std::optional<std::string> ChannelDescription;
    std::optional<std::string> LargeIconId;
    std::optional<std::string> SmallIconId;
    // High importance when true, low when false.
    bool ShowInForeground = false;
};

// When a notification shows: first at FireDate (local time), then TimesToShowCount - 1 more times
// RepeatInterval apart.
struct NotificationTimeInfo {
    engine::DateTime FireDate;
    engine::TimeSpan RepeatInterval;
    std::int32_t TimesToShowCount = 1;

    NotificationTimeInfo() = default;
    // A count below 1 becomes 1.
    NotificationTimeInfo(engine::DateTime fireDate, std::int32_t timesToShow, engine::TimeSpan repeatInterval);
};

// What the game learns of a notification that was shown or opened.
struct NotificationCallbackData {
    std::string id;
    std::string categoryId;
    std::string data;

    NotificationCallbackData() = default;
    explicit NotificationCallbackData(const engine::NotificationIntent& intent);
    NotificationCallbackData(std::string channelId, std::int32_t notificationId, std::string intentData);

    friend bool operator==(const NotificationCallbackData&, const NotificationCallbackData&) = default;
};

// A designer-made category asset.
struct NotificationData {
    std::string notificationId;
    std::string title;
    std::string subtitle;
    std::string body;
    std::string categoryIdentifier;
    std::string data;
    bool showBadge = false;
    bool showInForeground = true;
    std::string channelName;
    std::string channelDescription;
    std::string largeIconId;
    std::string smallIconId;

    NotificationInfo GetInfo() const;
};
void from_json(const nlohmann::json& j, NotificationData& data);

// The category table of the scene.
struct NotificationDataProvider {
    std::vector<NotificationData> localCategories;
    std::vector<NotificationInfo> LocalCategoriesInfo;

    void Initialize();
    // The built-in category assets, "NotificationCategories" among the resources; none (with an
    // error line) when the resource is missing or does not read.
    static NotificationDataProvider BuiltIn();
};

} // namespace lumvale
