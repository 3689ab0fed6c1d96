#include "services/social/SupportConfig.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Resources.h"
#include "platform/device/UrlOpener.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/core/BuildNumber.h"
#include "services/core/DeviceDisplay.h"
#include "services/core/IDFAHelper.h"
#include "services/core/LanguageCode.h"
#include "services/core/OVSScreen.h"
#include "services/core/SDK.h"
#include "services/social/EmailHelper.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace orvani {

namespace {

// The localization library's own module, then the game's.
constexpr const char* LocalizationModule = "Lumvale.Localization";
constexpr const char* GameModule = "Lumvale";

std::shared_ptr<SupportConfig>& Held()
{
    static std::shared_ptr<SupportConfig> held;
    return held;
}

std::vector<SupportConfig::LocalizationManager>& Managers()
{
    static std::vector<SupportConfig::LocalizationManager> managers;
    return managers;
}

} // namespace

std::string SupportConfig::OperatingSystem()
{
    utsname name {};
    if (uname(&name) != 0)
        return "Linux";
    return fmt::format("{} {} {}", name.sysname, name.release, name.machine);
}

std::string SupportConfig::TimeZoneText()
{
    auto* loop = engine::FrameLoop::TryCurrent();
    const auto offset = loop ? loop->GetClock().LocalOffset() : std::chrono::seconds(0);
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(offset).count();
    const auto magnitude = minutes < 0 ? -minutes : minutes;
    auto text = fmt::format("(UTC{}{:02}:{:02})", minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    if (const char* zone = std::getenv("TZ"); zone && *zone)
        text += fmt::format(" {}", zone);
    return text;
}

std::optional<std::string> SupportConfig::CurrentLanguage()
{
    auto localization = GetLocalizationManager(LocalizationModule);
    if (!localization)
        localization = GetLocalizationManager(GameModule);
    if (!localization)
        return std::nullopt;
    return localization->CurrentLanguage ? localization->CurrentLanguage() : std::string {};
}

void from_json(const nlohmann::json& j, SupportConfig& c)
{
    c.SupportEmail = j.value("support_email", std::string());
    c.DefaultEmailTitle = j.value("default_email_title", std::string());
    c.PrivacyPolicyUrl = j.value("privacy_policy_url", std::string());
    c.TermsAndConditionsUrl = j.value("terms_and_conditions_url", std::string());
}

std::shared_ptr<SupportConfig> SupportConfig::Instance()
{
    auto& held = Held();
    if (held)
        return held;
    const auto json = engine::Resources().LoadJson("SupportConfig");
    if (!json)
        return nullptr;
    try {
        held = std::make_shared<SupportConfig>(json->get<SupportConfig>());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[OVSSDK] The settings asset SupportConfig is unreadable: ") + e.what());
    }
    return held;
}

void SupportConfig::Destroy()
{
    Held().reset();
}

std::string SupportConfig::SupportEmailBody() const
{
    const auto& android = engine::AndroidDevice::Instance();
    auto* server = SDK::GameServer();
    std::string body = "\n\n\n____________________\n";
    body += fmt::format("Version: {} ({})\n", engine::AppInfo::Current().Version(), BuildNumber::GetBuildNumber());
    body += fmt::format("IDFA: {}\n", IDFAHelper::Get());
    body += fmt::format("IDFV: {}\n", android.deviceUniqueIdentifier);
    body += fmt::format("User: {}\n", server ? server->ExternalId() : std::string());
    if (const auto language = CurrentLanguage()) {
        body += fmt::format("Language: {}\n", *language);
        body += fmt::format("Region: {}\n", LanguageCode::Get());
    }
    body += fmt::format("TimeZone: {}\n", TimeZoneText());
    body += fmt::format("Device: {}\n", android.deviceModel);
    body += fmt::format("OS: {}\n", OperatingSystem());
    body += fmt::format("Screen: {}x{} {} dpi\n", static_cast<int>(DeviceDisplay::width()),
        static_cast<int>(DeviceDisplay::height()), OVSScreen::dpi());
    return body;
}

void SupportConfig::SendEmailToSupport(std::optional<std::string> customTitle) const
{
    const auto body = SupportEmailBody();
    EmailHelper::SendEmail(SupportEmail, customTitle.value_or(DefaultEmailTitle), body);
}

void SupportConfig::OpenPrivacyPolicyUrl() const
{
    engine::UrlOpener::Current().OpenUrl(PrivacyPolicyUrl);
}

void SupportConfig::OpenTermsAndConditionsUrl() const
{
    engine::UrlOpener::Current().OpenUrl(TermsAndConditionsUrl);
}

void SupportConfig::RegisterLocalizationManager(std::string moduleName, std::function<std::string()> currentLanguage)
{
    Managers().push_back(LocalizationManager { std::move(moduleName), std::move(currentLanguage) });
}

void SupportConfig::ClearLocalizationManagers()
{
    Managers().clear();
}

std::optional<SupportConfig::LocalizationManager> SupportConfig::GetLocalizationManager(const std::string& moduleName)
{
    for (const auto& manager : Managers()) {
        if (moduleName.find(manager.moduleName) != std::string::npos)
            return manager;
    }
    return std::nullopt;
}

} // namespace orvani
