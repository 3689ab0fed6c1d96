#pragma once

#include "platform/core/Event.h"
#include "services/core/SDKModules.h"

namespace orvani {

// The player's answer to the GDPR consent question, kept in the device preferences.
class DataRegulationsManager : public IDataRegulationsManager {
public:
    static constexpr const char* GDPRConsentStatusPrefsKey = "OVS_AdManager_GDPRConsentStatus";

    // Lets SDK::DataRegulations() make the manager on first read.
    static void InstallModule();

    bool GDPRConsentStatus() const override;
    // Does not save the preferences to disk.
    void SetGDPRConsentStatus(bool consent) override;
    bool HasGDPRConsentStatus() const override;
    engine::Event<bool>& GDPRConsentStatusChanged() override { return consentChanged_; }

private:
    engine::Event<bool> consentChanged_;
};

} // namespace orvani
