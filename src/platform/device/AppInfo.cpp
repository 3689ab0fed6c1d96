/*
 * Seeds the application's facts from the build's version macro and LANG, and turns a locale into a
 * language name. The constructor normalizes LANG once through LocaleFromLang, while SystemLanguage
 * works from the stored locale at each call, so a locale set later takes effect.
 */
#include "platform/device/AppInfo.h"

#include <array>
#include <cstdlib>
#include <utility>

#ifndef LUMVALE_VERSION
#error "LUMVALE_VERSION must hold the application version"
#endif

namespace engine {

std::string_view ToString(InstallMode mode)
{
    switch (mode) {
    case InstallMode::Store:
        return "Store";
    case InstallMode::DeveloperBuild:
        return "DeveloperBuild";
    case InstallMode::Adhoc:
        return "Adhoc";
    case InstallMode::Enterprise:
        return "Enterprise";
    // Leaves the switch to share the final return with values outside the enum.
    case InstallMode::Unknown:
        break;
    }
    return "Unknown";
}

AppInfo::AppInfo()
    : version_(LUMVALE_VERSION)
    , bundleId_("com.lumvale.game")
{
    // getenv gives null when LANG is unset, and a string_view must not be built from null.
    const char* lang = std::getenv("LANG");
    systemLocale_ = LocaleFromLang(lang ? lang : "");
}

AppInfo& AppInfo::Current()
{
    // Built on the first call, which is when LANG is read; a later change to the environment is
    // not seen.
    static AppInfo info;
    return info;
}

std::string AppInfo::LocaleFromLang(std::string_view lang)
{
    // Cut before the comparison, so "C.UTF-8" becomes "C" and yields "en-US"; with neither mark
    // present, npos keeps the whole text.
    lang = lang.substr(0, lang.find_first_of(".@"));
    if (lang.empty() || lang == "C" || lang == "POSIX")
        return "en-US";
    std::string locale(lang);
    for (char& c : locale) {
        if (c == '_')
            c = '-';
    }
    return locale;
}

std::string AppInfo::SystemLanguage() const
{
    const std::string_view locale = systemLocale_;
    const std::string_view language = locale.substr(0, locale.find('-'));
    if (language == "zh") {
        // The rest keeps its hyphen: "zh-Hant-HK" leaves "-Hant-HK" and is Traditional, while
        // plain "zh" leaves nothing and falls to Simplified.
        const std::string_view rest = locale.substr(language.size());
        if (rest == "-TW" || rest == "-HK" || rest == "-MO" || rest.starts_with("-Hant"))
            return "ChineseTraditional";
        return "ChineseSimplified";
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 26> names { {
        { "ar", "Arabic" },
        { "cs", "Czech" },
        { "da", "Danish" },
        { "de", "German" },
        { "el", "Greek" },
        { "en", "English" },
        { "es", "Spanish" },
        { "fi", "Finnish" },
        { "fr", "French" },
        { "he", "Hebrew" },
        { "hu", "Hungarian" },
        { "id", "Indonesian" },
        { "it", "Italian" },
        { "ja", "Japanese" },
        { "ko", "Korean" },
        { "nb", "Norwegian" },
        { "nl", "Dutch" },
        { "no", "Norwegian" },
        { "pl", "Polish" },
        { "pt", "Portuguese" },
        { "ro", "Romanian" },
        { "ru", "Russian" },
        { "sv", "Swedish" },
        { "th", "Thai" },
        { "tr", "Turkish" },
        { "uk", "Ukrainian" },
    } };
    for (const auto& [code, name] : names) {
        if (code == language)
            return std::string(name);
    }
    return "Unknown";
}

} // namespace engine
