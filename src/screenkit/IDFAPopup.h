#pragma once

#include "screenkit/BaseIDFAPopup.h"

namespace lumvale {

// The tracking start-up popup: counts app starts while the remote request switch is on and shows
// the tracking sequence.
class IDFAPopup : public BaseIDFAPopup {
public:
    bool IncrementAppStartCount() override;
    engine::Task<> Show(std::string source) override;
};

} // namespace lumvale
