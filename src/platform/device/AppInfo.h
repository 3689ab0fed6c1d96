#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class InstallMode { Unknown, Store, DeveloperBuild, Adhoc, Enterprise };

std::string_view ToString(InstallMode mode);

// What the running application knows about itself and its device. Filled from the build and the
// environment; every value can be set (by the backend, or by a test).
class AppInfo {
public:
    AppInfo();

    // The process-wide instance.
    static AppInfo& Current();

    const std::string& Version() const { return version_; }
    void SetVersion(std::string version) { version_ = std::move(version); }

    const std::string& BundleId() const { return bundleId_; }
    void SetBundleId(std::string id) { bundleId_ = std::move(id); }

    // The device locale as "language-REGION" ("en-US"), read from LANG; "en-US" when LANG names none.
    const std::string& SystemLocale() const { return systemLocale_; }
    void SetSystemLocale(std::string locale) { systemLocale_ = std::move(locale); }
    // The language of SystemLocale() by name: "English", "ChineseSimplified", ..., "Unknown".
    std::string SystemLanguage() const;

    InstallMode GetInstallMode() const { return installMode_; }
    void SetInstallMode(InstallMode mode) { installMode_ = mode; }

    // The package that installed the app; empty when none did.
    const std::string& InstallerName() const { return installerName_; }
    void SetInstallerName(std::string name) { installerName_ = std::move(name); }

    // Frames per second the loop aims at; 0 or less leaves it to the backend.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }

    // "en_US.UTF-8" -> "en-US", "de_DE@euro" -> "de-DE", "fr" -> "fr"; "C", "POSIX" and "" -> "en-US".
    static std::string LocaleFromLang(std::string_view lang);

private:
    std::string version_;
    std::string bundleId_;
    std::string systemLocale_;
    InstallMode installMode_ = InstallMode::Unknown;
    std::string installerName_;
    int targetFrameRate_ = -1;
};

} // namespace engine
