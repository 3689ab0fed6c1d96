#pragma once

#include <cstdint>

namespace lumvale {

// The energy-full reminder; LumvaleNotificationManager implements it.
class IEnergyReminders {
public:
    virtual ~IEnergyReminders() = default;
    // Replaces an earlier reminder; seconds until the energy is full.
    virtual void ScheduleEnergyRefreshedNotification(std::int64_t seconds) = 0;
    virtual void ClearAllEnergyRefreshedNotifications() = 0;
};

} // namespace lumvale
