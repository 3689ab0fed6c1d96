#include "services/social/DataRegulationsManager.h"

#include "services/core/SDK.h"
#include "services/storage/PreferencesEx.h"

#include <memory>

namespace orvani {

void DataRegulationsManager::InstallModule()
{
    SDK::DataRegulationsSlot().SetFactory([] { return std::make_shared<DataRegulationsManager>(); });
}

bool DataRegulationsManager::GDPRConsentStatus() const
{
    return PreferencesEx::Store().GetInt(GDPRConsentStatusPrefsKey, 0) == 1;
}

void DataRegulationsManager::SetGDPRConsentStatus(bool consent)
{
    PreferencesEx::Store().SetInt(GDPRConsentStatusPrefsKey, consent ? 1 : 0);
    consentChanged_.Invoke(consent);
}

bool DataRegulationsManager::HasGDPRConsentStatus() const
{
    return PreferencesEx::Store().HasKey(GDPRConsentStatusPrefsKey);
}

} // namespace orvani
