/*
 * Holds the player's settings, saves them under a local key and logs each change as an analytics
 * event. Load must run first, as most setters dereference data_ unchecked. A setter returns early
 * when nothing changes; otherwise it updates the record, tells the sound switch or the
 * notification listeners where that applies, saves, and logs the new and old values. The
 * notification switches are linked: changing the main one resets the three kinds to the remote
 * defaults, and a change of the device permission drives all four.
 */
#include "shell/Settings.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"
#include "shell/GameEvents.h"
#include "shell/MergeEventLog.h"
#include "shell/MergeRemoteConfig.h"
#include "shell/MergeSave.h"

namespace lumvale {

namespace {

const char* Switch(bool on)
{
    return on ? "on" : "off";
}

void LogChange(const std::string& type, std::string newValue, std::string originalValue,
    std::optional<std::string> details = std::nullopt)
{
    LogMergeEvent(SettingsChangeEvent(type, std::move(newValue), std::move(originalValue), std::move(details)));
}

} // namespace

// The permission status is stored as its number, so renumbering the enum would change the meaning
// of settings already saved.
void to_json(nlohmann::json& j, const SettingsData& data)
{
    j = { { "music_enabled", data.MusicEnabled }, { "sound_enabled", data.SoundEnabled },
        { "notifications_device_setting", static_cast<int>(data.NotificationsDeviceSetting) },
        { "notifications_enabled", data.NotificationsEnabled },
        { "energy_refreshed_notifications_enabled", data.EnergyRefreshedNotificationsEnabled },
        { "producer_refreshed_notifications_enabled", data.ProducerRefreshedNotificationsEnabled },
        { "chest_opened_notifications_enabled", data.ChestOpenedNotificationsEnabled }, { "language", data.Language } };
}

// Each member is required: at() throws when one is missing, so adding a name here makes records
// saved without it unreadable.
void from_json(const nlohmann::json& j, SettingsData& data)
{
    j.at("music_enabled").get_to(data.MusicEnabled);
    j.at("sound_enabled").get_to(data.SoundEnabled);
    data.NotificationsDeviceSetting
        = static_cast<orvani::PermissionStatus>(engine::GetInteger<int>(j.at("notifications_device_setting")));
    j.at("notifications_enabled").get_to(data.NotificationsEnabled);
    j.at("energy_refreshed_notifications_enabled").get_to(data.EnergyRefreshedNotificationsEnabled);
    j.at("producer_refreshed_notifications_enabled").get_to(data.ProducerRefreshedNotificationsEnabled);
    j.at("chest_opened_notifications_enabled").get_to(data.ChestOpenedNotificationsEnabled);
    j.at("language").get_to(data.Language);
}

void to_json(nlohmann::json& j, const SettingsConfig& config)
{
    j = { { "music_enabled", config.MusicEnabled }, { "sound_enabled", config.SoundEnabled },
        { "notifications_enabled", config.NotificationsEnabled },
        { "energy_refreshed_notifications_enabled", config.EnergyRefreshedNotificationsEnabled },
        { "producer_refreshed_notifications_enabled", config.ProducerRefreshedNotificationsEnabled },
        { "chest_opened_notifications_enabled", config.ChestOpenedNotificationsEnabled },
        { "language", config.Language } };
}

void from_json(const nlohmann::json& j, SettingsConfig& config)
{
    j.at("music_enabled").get_to(config.MusicEnabled);
    j.at("sound_enabled").get_to(config.SoundEnabled);
    j.at("notifications_enabled").get_to(config.NotificationsEnabled);
    j.at("energy_refreshed_notifications_enabled").get_to(config.EnergyRefreshedNotificationsEnabled);
    j.at("producer_refreshed_notifications_enabled").get_to(config.ProducerRefreshedNotificationsEnabled);
    j.at("chest_opened_notifications_enabled").get_to(config.ChestOpenedNotificationsEnabled);
    j.at("language").get_to(config.Language);
}

Settings::Settings(ISoundSwitch* sound)
    : sound_(sound)
{ }

// Reads the remote config on each call, so a later reset can use other defaults than the first
// Load did.
SettingsConfig Settings::RemoteDefaults()
{
    if (auto config = MergeRemoteConfig::Settings<SettingsConfig>())
        return *config;
    engine::Log::Error("Settings: \"default_settings\" missing or unreadable; every switch on, language en-US");
    return { true, true, true, true, true, true, "en-US" };
}

void Settings::Load()
{
    // The empty optional as fallback tells "nothing stored" apart from a stored record, so
    // defaults are taken and saved only in the first case.
    data_ = MergeSave::LocalLoad<std::optional<SettingsData>>(StorageKey, std::nullopt);
    if (!data_) {
        const auto defaults = RemoteDefaults();
        // Values are matched by position, and swapping two neighbouring switches would still
        // compile. The permission has no remote default and starts as NotDetermined.
        data_ = SettingsData { defaults.MusicEnabled, defaults.SoundEnabled, orvani::PermissionStatus::NotDetermined,
            defaults.NotificationsEnabled, defaults.EnergyRefreshedNotificationsEnabled,
            defaults.ProducerRefreshedNotificationsEnabled, defaults.ChestOpenedNotificationsEnabled,
            defaults.Language };
        Save();
    }
    // Brings the sound switch and the listeners in line with the loaded values. The setters are
    // bypassed, so loading logs no change.
    if (sound_)
        sound_->SetSoundEnabled(data_->SoundEnabled);
    NotificationsSettingChanged.Invoke();
}

// Returns false when nothing has been loaded, and otherwise the result of the local save.
bool Settings::Save() const
{
    return data_ && MergeSave::LocalSave(StorageKey, *data_);
}

void Settings::SetMusicEnabled(bool value)
{
    if (data_->MusicEnabled == value)
        return;
    data_->MusicEnabled = value;
    Save();
    // The early return above guarantees that the old value was the opposite, so !value is enough
    // to name it.
    LogChange("music", Switch(value), Switch(!value));
}

void Settings::SetSoundEnabled(bool value)
{
    if (data_->SoundEnabled == value)
        return;
    data_->SoundEnabled = value;
    if (sound_)
        sound_->SetSoundEnabled(value);
    Save();
    LogChange("sound", Switch(value), Switch(!value));
}

void Settings::SetNotificationsEnabled(bool value)
{
    if (data_->NotificationsEnabled == value)
        return;
    data_->NotificationsEnabled = value;
    // Each kind that differs from its default raises the event, saves and logs by itself, before
    // the main switch does. With one kind off its default, listeners are called twice: once for
    // that kind and once below. The main switch already has its new value on the first call.
    ResetNotificationsSettings();
    NotificationsSettingChanged.Invoke();
    Save();
    LogChange("notifications", Switch(value), Switch(!value), "all");
}

// Shared by the three kinds: member selects the field and details names the kind in the log. It
// does not look at the main switch, so a kind can be on while notifications as a whole are off.
void Settings::SetKind(bool SettingsData::*member, bool value, const char* details)
{
    if ((*data_).*member == value)
        return;
    (*data_).*member = value;
    NotificationsSettingChanged.Invoke();
    Save();
    LogChange("notifications", Switch(value), Switch(!value), details);
}

void Settings::SetEnergyRefreshedNotificationsEnabled(bool value)
{
    SetKind(&SettingsData::EnergyRefreshedNotificationsEnabled, value, "energy_refreshed");
}

void Settings::SetProducerRefreshedNotificationsEnabled(bool value)
{
    SetKind(&SettingsData::ProducerRefreshedNotificationsEnabled, value, "producer_refreshed");
}

void Settings::SetChestOpenedNotificationsEnabled(bool value)
{
    SetKind(&SettingsData::ChestOpenedNotificationsEnabled, value, "chest_opened");
}

void Settings::SetLanguage(std::string value)
{
    if (data_->Language == value)
        return;
    // The new value is copied into the record, not moved, because the log call below still needs
    // it.
    auto previous = std::exchange(data_->Language, value);
    Save();
    LogChange("language", std::move(value), std::move(previous));
}

void Settings::ResetNotificationsSettings()
{
    const auto defaults = RemoteDefaults();
    SetEnergyRefreshedNotificationsEnabled(defaults.EnergyRefreshedNotificationsEnabled);
    SetProducerRefreshedNotificationsEnabled(defaults.ProducerRefreshedNotificationsEnabled);
    SetChestOpenedNotificationsEnabled(defaults.ChestOpenedNotificationsEnabled);
}

void Settings::SetNotificationsDeviceSetting(orvani::PermissionStatus status)
{
    // The one setter that tolerates being called before Load; the status is then dropped.
    if (!data_ || data_->NotificationsDeviceSetting == status)
        return;
    const auto previous = data_->NotificationsDeviceSetting;
    SetNotificationsEnabled(status == orvani::PermissionStatus::Authorized);
    // Needed when the main switch already had the right value: SetNotificationsEnabled then
    // returned early and reset nothing.
    ResetNotificationsSettings();
    // A first answer from the player leaves the kinds at the remote defaults; a later change turns
    // all three on. If the energy default is off and the player had it on, a later change sets it
    // off in the reset and on again here, logging both.
    if (previous != orvani::PermissionStatus::NotDetermined) {
        SetEnergyRefreshedNotificationsEnabled(true);
        SetProducerRefreshedNotificationsEnabled(true);
        SetChestOpenedNotificationsEnabled(true);
    }
    // Written last, so listeners called by the setters above still see the previous status. The
    // setters have saved only their own changes, hence the extra Save.
    data_->NotificationsDeviceSetting = status;
    Save();
}

} // namespace lumvale
