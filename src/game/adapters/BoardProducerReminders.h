#pragma once

#include "shell/LumvaleNotificationManager.h"

namespace lumvale {

class BoardLogic;

// The board's recharging producers, for the notification scheduler to remind of again.
class BoardProducerReminders final : public IProducerReminders {
public:
    explicit BoardProducerReminders(const BoardLogic& board)
        : board_(board)
    { }
    void ScheduleChargingProducers() override;

private:
    const BoardLogic& board_;
};

} // namespace lumvale
