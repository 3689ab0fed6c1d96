#pragma once

namespace lumvale {

// The device-local preferences record's writer; LocalStoragePrefs implements it.
class IStoragePrefs {
public:
    virtual ~IStoragePrefs() = default;
    // Writes the local preferences record and flushes the device preferences.
    virtual void Save() = 0;
};

} // namespace lumvale
