#pragma once

#include "platform/core/Event.h"
#include "services/core/PushNotifications.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace lumvale {

// The record under the local key "settings".
struct SettingsData {
    bool MusicEnabled = false;
    bool SoundEnabled = false;
    orvani::PermissionStatus NotificationsDeviceSetting = orvani::PermissionStatus::NotDetermined;
    bool NotificationsEnabled = false;
    bool EnergyRefreshedNotificationsEnabled = false;
    bool ProducerRefreshedNotificationsEnabled = false;
    bool ChestOpenedNotificationsEnabled = false;
    std::string Language;
};
void to_json(nlohmann::json& j, const SettingsData& data);
void from_json(const nlohmann::json& j, SettingsData& data);

// The remote object "default_settings".
struct SettingsConfig {
    bool MusicEnabled = false;
    bool SoundEnabled = false;
    bool NotificationsEnabled = false;
    bool EnergyRefreshedNotificationsEnabled = false;
    bool ProducerRefreshedNotificationsEnabled = false;
    bool ChestOpenedNotificationsEnabled = false;
    std::string Language;
};
void to_json(nlohmann::json& j, const SettingsConfig& config);
void from_json(const nlohmann::json& j, SettingsConfig& config);

// The sound-effects switch of the scene's sound manager.
class ISoundSwitch {
public:
    virtual ~ISoundSwitch() = default;
    virtual void SetSoundEnabled(bool enabled) = 0;
};

// The player's settings. Every change is saved at once and logged as "Settings_Change"; the
// notification switches raise NotificationsSettingChanged before the save.
class Settings {
public:
    static constexpr const char* StorageKey = "settings";

    // sound may be null (no sound manager in the scene).
    explicit Settings(ISoundSwitch* sound = nullptr);

    // Reads "settings", or seeds it from "default_settings"; then applies the sound switch and
    // raises NotificationsSettingChanged.
    void Load();
    bool Save() const;
    bool Loaded() const { return data_.has_value(); }

    bool MusicEnabled() const { return data_->MusicEnabled; }
    bool SoundEnabled() const { return data_->SoundEnabled; }
    bool NotificationsEnabled() const { return data_->NotificationsEnabled; }
    bool EnergyRefreshedNotificationsEnabled() const { return data_->EnergyRefreshedNotificationsEnabled; }
    bool ProducerRefreshedNotificationsEnabled() const { return data_->ProducerRefreshedNotificationsEnabled; }
    bool ChestOpenedNotificationsEnabled() const { return data_->ChestOpenedNotificationsEnabled; }
    const std::string& Language() const { return data_->Language; }
    orvani::PermissionStatus StoredNotificationsDeviceSetting() const { return data_->NotificationsDeviceSetting; }

    void SetMusicEnabled(bool value);
    void SetSoundEnabled(bool value);
    void SetNotificationsEnabled(bool value);
    void SetEnergyRefreshedNotificationsEnabled(bool value);
    void SetProducerRefreshedNotificationsEnabled(bool value);
    void SetChestOpenedNotificationsEnabled(bool value);
    void SetLanguage(std::string value);
    // The device's notification permission, as the push service reports it; ignored before Load.
    void SetNotificationsDeviceSetting(orvani::PermissionStatus status);

    // The three per-kind switches back to "default_settings" (energy, producer, chest).
    void ResetNotificationsSettings();

    engine::Event<> NotificationsSettingChanged;

private:
    // "default_settings"; when it is missing or unreadable, an error line and everything on in
    // "en-US", as the built-in document has it.
    static SettingsConfig RemoteDefaults();
    void SetKind(bool SettingsData::*member, bool value, const char* details);

    ISoundSwitch* sound_;
    std::optional<SettingsData> data_;
};

} // namespace lumvale
