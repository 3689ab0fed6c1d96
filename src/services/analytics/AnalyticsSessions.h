#pragma once

#include "services/core/SDKModules.h"

namespace orvani {

// The facade's view of the analytics sessions: the stored figures and the running helper's lengths
// (0 while no helper runs).
class AnalyticsSessions : public IAnalyticsSessions {
public:
    void MigratePreferences() override;
    int SessionNumber() const override;
    float SessionLength(bool includeBackgroundTime) const override;
    float LifetimeSessionLength(bool includeBackgroundTime) const override;
};

} // namespace orvani
