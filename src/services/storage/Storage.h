#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "services/storage/SimpleStorage.h"
#include "services/storage/StorageContainer.h"

namespace orvani {

// The three key-value stores: lifetime, per analytics session and per local calendar day.
class Storage {
public:
    static constexpr const char* LastTimeCheckedKey = "OVS_Storage_LastTimeChecked";

    static SimpleStorage& Lifetime() { return SimpleStorage::Instance(); }
    static StorageContainer& Session();
    static StorageContainer& Daily();

    // Reads the last check time and starts the daily check, once a second, on the given host.
    static void Init(engine::TaskScope& host);
    // Empties the daily store when the local calendar date changed since the last check.
    static void ClearIfNeeded();
    static engine::Task<> ClearRoutine(engine::CancellationToken token);

    // Local time of the last check.
    static engine::DateTime LastCheckTime();
};

} // namespace orvani
