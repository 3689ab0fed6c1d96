#include "screenkit/PushNotificationsPopup.h"

namespace lumvale {

bool PushNotificationsPopup::ShouldShow(const PopupsTriggerConfigHelper::TriggerCondition& condition)
{
    return Popup::ShouldShow(condition) && push_.PermissionStatus() == orvani::PermissionStatus::NotDetermined;
}

engine::Task<> PushNotificationsPopup::Show(std::string)
{
    co_await push_.AskForPermissionsAsync();
}

} // namespace lumvale
