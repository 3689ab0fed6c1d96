/*
 * Shows the notification switches and writes the player's changes to Settings. What is displayed
 * combines the system permission with the stored flags, and UpdateTogglesState recomputes it on
 * loading, on a permission change, on return to the app and after a master switch change. The
 * handlers write only where the effective state allows it, which keeps stored choices intact while
 * the switches are forced off. Initialize has to run before the screen loads, and OnClose drops
 * the subscriptions that loading made.
 */
#include "extras/NotificationSettingsScreen.h"

#include "extras/ExtrasAnalytics.h"
#include "extras/ExtrasViews.h"
#include "platform/scene/GameObject.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/OrvaniToggle.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"
#include "services/core/AppLifecycleHelper.h"
#include "services/core/OpenNativeSettings.h"
#include "services/core/SDK.h"
#include "shell/GameEvents.h"
#include "shell/Settings.h"

namespace lumvale {

namespace {

engine::GameObject& BuildNotificationSettings(engine::Transform& parent)
{
    auto& root = CreateScreenObject("NotificationSettingsScreen", parent);
    auto& screen = root.AddComponent<NotificationSettingsScreen>();
    screen.Transparent = true;
    auto& panel = extrasviews::Panel(root, { 920, 900 });
    extrasviews::Text(panel, "Title", "<b>Notifications</b>", { 0, 350 }, { 840, 100 }, Theme::Type::Header);
    screen.masterToggle = &extrasviews::Switch(panel, "MasterToggle", "Notifications", { 0, 200 });
    screen.energyRefreshedToggle = &extrasviews::Switch(panel, "EnergyRefreshedToggle", "Energy refilled", { 0, 60 });
    screen.producerRefreshedToggle
        = &extrasviews::Switch(panel, "ProducerRefreshedToggle", "Producer recharged", { 0, -60 });
    screen.chestOpenedToggle = &extrasviews::Switch(panel, "ChestOpenedToggle", "Chest opened", { 0, -180 });
    auto& close = extrasviews::Button(panel, "CloseButton", "Close", { 0, -340 }, { 300, 100 });
    close.onClick.AddListener([&screen] { screen.Close(); });
    return root;
}

// The pointer is taken by value, so the coroutine keeps its own copy while it waits. The answer is
// not read here; a changed status reaches the screen through its subscription.
engine::Task<> AskForPermission(orvani::IPushNotifications* push)
{
    co_await push->AskForPermissionsAsync();
}

} // namespace

std::shared_ptr<const ScreenTemplate> NotificationSettingsScreen::Template()
{
    return ScreenTemplate::Of<NotificationSettingsScreen>("NotificationSettingsScreen", BuildNotificationSettings);
}

// Keeps pointers only, so both objects must outlive their use by the screen. If this has not run,
// loading stops early: no subscriptions, no handlers and no shown event.
void NotificationSettingsScreen::Initialize(Settings& settings, orvani::IPushNotifications& push)
{
    settings_ = &settings;
    push_ = &push;
}

bool NotificationSettingsScreen::NotificationsEnabled() const
{
    return push_ && settings_ && push_->PermissionStatus() == orvani::PermissionStatus::Authorized
        && settings_->NotificationsEnabled();
}

void NotificationSettingsScreen::OnScreenLoading()
{
    UIScreen<EmptyIntent>::OnScreenLoading();
    if (!settings_ || !push_)
        return;
    permission_ = push_->OnPermissionStatusChanged.Subscribe(
        [this](orvani::PermissionStatus status) { OnPermissionStatusChanged(status); });
    if (auto* lifecycle = orvani::SDK::LifecycleHelper())
        appPause_ = lifecycle->OnApplicationPauseEvent.Subscribe([this](bool paused, float) {
            // The permission may have been changed in the system settings, which the master switch
            // can open, so it is read again when the app resumes.
            if (!paused)
                UpdateTogglesState();
        });
    UpdateTogglesState();
    // The listeners stay on the toggles after OnClose, so the flag keeps a second load from adding
    // them twice and handling each change twice. On the first load they are added after the
    // toggles have been set, so that first update cannot reach them.
    if (!handlersRegistered_) {
        handlersRegistered_ = true;
        masterToggle->onValueChanged.AddListener([this](bool on) { OnMasterToggleChanged(on); });
        energyRefreshedToggle->onValueChanged.AddListener([this](bool on) { OnEnergyRefreshedToggleChanged(on); });
        producerRefreshedToggle->onValueChanged.AddListener([this](bool on) { OnProducerRefreshedToggleChanged(on); });
        chestOpenedToggle->onValueChanged.AddListener([this](bool on) { OnChestOpenedToggleChanged(on); });
    }
    LogExtrasEvent(lumvale::ScreenShownEvent("Notifications", std::nullopt, std::nullopt, "settings"));
}

void NotificationSettingsScreen::UpdateTogglesState()
{
    const bool enabled = NotificationsEnabled();
    masterToggle->SetIsOn(enabled);
    const std::pair<OrvaniToggle*, bool> kinds[] = {
        { energyRefreshedToggle, settings_->EnergyRefreshedNotificationsEnabled() },
        { producerRefreshedToggle, settings_->ProducerRefreshedNotificationsEnabled() },
        { chestOpenedToggle, settings_->ChestOpenedNotificationsEnabled() },
    };
    for (const auto& [toggle, flag] : kinds) {
        // A kind shows as on only if notifications as a whole are enabled too. With its flag true
        // but permission denied, the switch is off and locked while the flag stays true, so it
        // comes back on once permission is granted.
        toggle->SetIsOn(enabled && flag);
        toggle->SetInteractable(enabled);
    }
}

void NotificationSettingsScreen::OnMasterToggleChanged(bool on)
{
    const auto status = push_->PermissionStatus();
    if (on) {
        // The wish is stored before permission is looked at, so a grant given later takes effect
        // without a second tap. After a denial the system settings are opened; if the player was
        // never asked, the permission request is started; when already authorized, the flag is
        // enough.
        settings_->SetNotificationsEnabled(true);
        if (status == orvani::PermissionStatus::Denied)
            orvani::OpenNativeSettings::Open();
        else if (status == orvani::PermissionStatus::NotDetermined)
            Tasks().Run(AskForPermission(push_));
    } else if (status == orvani::PermissionStatus::Authorized) {
        // Written only while authorized. Without permission the master switch is shown off even if
        // the flag is true, and a handler call caused by that display must not erase the flag.
        settings_->SetNotificationsEnabled(false);
    }
    // Brings the switches back to the effective state: a tap to on while permission is denied
    // returns to off until permission is granted.
    UpdateTogglesState();
}

void NotificationSettingsScreen::OnEnergyRefreshedToggleChanged(bool on)
{
    // When notifications are disabled, UpdateTogglesState forces this switch off; without the
    // check, that off could be stored as the player's choice. The other two kinds follow the same
    // rule.
    if (NotificationsEnabled())
        settings_->SetEnergyRefreshedNotificationsEnabled(on);
}

void NotificationSettingsScreen::OnProducerRefreshedToggleChanged(bool on)
{
    if (NotificationsEnabled())
        settings_->SetProducerRefreshedNotificationsEnabled(on);
}

void NotificationSettingsScreen::OnChestOpenedToggleChanged(bool on)
{
    if (NotificationsEnabled())
        settings_->SetChestOpenedNotificationsEnabled(on);
}

void NotificationSettingsScreen::OnPermissionStatusChanged(orvani::PermissionStatus status)
{
    // The new status is handed to the settings before the redraw. The redraw itself asks the push
    // service for the status and does not use this argument.
    settings_->SetNotificationsDeviceSetting(status);
    UpdateTogglesState();
}

void NotificationSettingsScreen::OnClose()
{
    UIScreen<EmptyIntent>::OnClose();
    // Both subscriptions are replaced by empty ones, and the next OnScreenLoading makes them
    // again.
    permission_ = {};
    appPause_ = {};
}

} // namespace lumvale
