#pragma once

#include "platform/core/DateTime.h"

namespace orvani {

// A UTC time stamp with the app's total pause time at that moment, so the time that passed while the
// app ran can be told from the time that passed in all.
struct DateTimeWithPause {
    engine::DateTime Date {};
    float Pause = 0;

    static DateTimeWithPause UtcNow();
    float SecondsPassed(bool includePauseTime) const;
};

} // namespace orvani
