#pragma once

#include "screenkit/Popup.h"
#include "services/core/PushNotifications.h"

namespace lumvale {

// Asks for the push-notification permission while the user has not answered the system request.
class PushNotificationsPopup : public Popup {
public:
    explicit PushNotificationsPopup(orvani::IPushNotifications& push)
        : push_(push)
    { }

    std::string Name() const override { return "Allow_Notifications"; }
    bool ShouldShow(const PopupsTriggerConfigHelper::TriggerCondition& condition) override;
    engine::Task<> Show(std::string source) override;

private:
    orvani::IPushNotifications& push_;
};

} // namespace lumvale
