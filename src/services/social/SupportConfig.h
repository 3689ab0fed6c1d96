#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvani {

// The settings asset "SupportConfig": where support e-mails go and the two legal documents.
class SupportConfig {
public:
    // The localization library's manager as the support e-mail needs it.
    struct LocalizationManager {
        std::string moduleName;
        std::function<std::string()> CurrentLanguage;
    };

    std::string SupportEmail;
    std::string DefaultEmailTitle;
    std::string PrivacyPolicyUrl;
    std::string TermsAndConditionsUrl;

    // Loads the asset when none is held; null when the resource is missing or unreadable.
    static std::shared_ptr<SupportConfig> Instance();
    // Drops the held asset; the next Instance() loads it again.
    static void Destroy();

    // No title gives DefaultEmailTitle; an empty one is used as it is. Errors of the device calls
    // reach the caller and nothing is sent.
    void SendEmailToSupport(std::optional<std::string> customTitle = std::nullopt) const;
    // The body SendEmailToSupport sends.
    std::string SupportEmailBody() const;
    void OpenPrivacyPolicyUrl() const;
    void OpenTermsAndConditionsUrl() const;

    // A library registers its manager under the name of the module that holds it.
    static void RegisterLocalizationManager(std::string moduleName, std::function<std::string()> currentLanguage);
    static void ClearLocalizationManagers();
    // The localization library's current language; none when no library is registered.
    static std::optional<std::string> CurrentLanguage();
    // Device details the support channels send.
    static std::string OperatingSystem();
    // "(UTC+hh:mm)", followed by the zone's name when TZ names one.
    static std::string TimeZoneText();
    // The first registered manager whose module name is contained in the given text.
    static std::optional<LocalizationManager> GetLocalizationManager(const std::string& moduleName);
};

void from_json(const nlohmann::json& j, SupportConfig& c);

} // namespace orvani
