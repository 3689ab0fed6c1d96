/*
 * Gates the consent prompt on the base popup's condition, the server's GDPR flag and the lack of a
 * stored answer.
 */
#include "screenkit/BaseGDPRPopup.h"

namespace lumvale {

bool BaseGDPRPopup::AppliesForGDPR() const
{
    if (!server_.IsInitCallTaskCompleted())
        return false;
    const auto task = server_.InitCallTask();
    // A failed init call counts as GDPR not applying.
    if (!task.IsCompletedSuccessfully())
        return false;
    const auto response = task.Result();
    return response.data_regulations && response.data_regulations->gdpr;
}

bool BaseGDPRPopup::ShouldShow(const PopupsTriggerConfigHelper::TriggerCondition& condition)
{
    return Popup::ShouldShow(condition) && AppliesForGDPR() && !regulations_.HasGDPRConsentStatus();
}

} // namespace lumvale
