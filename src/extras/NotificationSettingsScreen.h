#pragma once

#include "platform/core/Event.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"
#include "services/core/PushNotifications.h"

#include <memory>

namespace lumvale {

class OrvaniToggle;
class Settings;

// The master switch and the three per-kind switches of the game's notifications. The switches
// show the effective state (permission and flags), so a display update that reaches the handlers
// changes no setting.
class NotificationSettingsScreen : public UIScreen<EmptyIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(Settings& settings, orvani::IPushNotifications& push);

    OrvaniToggle* masterToggle = nullptr;
    OrvaniToggle* energyRefreshedToggle = nullptr;
    OrvaniToggle* producerRefreshedToggle = nullptr;
    OrvaniToggle* chestOpenedToggle = nullptr;

    // Only Authorized counts as granted.
    bool NotificationsEnabled() const;

    void OnMasterToggleChanged(bool on);
    void OnEnergyRefreshedToggleChanged(bool on);
    void OnProducerRefreshedToggleChanged(bool on);
    void OnChestOpenedToggleChanged(bool on);
    void OnPermissionStatusChanged(orvani::PermissionStatus status);
    void UpdateTogglesState();

    void OnClose() override;

protected:
    void OnScreenLoading() override;

private:
    Settings* settings_ = nullptr;
    orvani::IPushNotifications* push_ = nullptr;
    engine::Subscription permission_;
    engine::Subscription appPause_;
    bool handlersRegistered_ = false;
};

} // namespace lumvale
