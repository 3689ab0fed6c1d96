/*
 * Lets the popup show only if the base condition holds and the tracking authorization is still
 * undetermined.
 */
#include "screenkit/BaseIDFAPopup.h"

#include "services/core/IDFAPlugin.h"

namespace lumvale {

bool BaseIDFAPopup::ShouldShow(const PopupsTriggerConfigHelper::TriggerCondition& condition)
{
    return Popup::ShouldShow(condition)
        && orvani::IDFAPlugin::AuthorizationStatus() == orvani::IDFAPlugin::Status::NotDetermined;
}

} // namespace lumvale
