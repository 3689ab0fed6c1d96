/*
 * Turns the device locale into a language code, with English as the fallback when the read throws
 * or gives nothing. Codes of three or more parts are cut to two, and shorter Chinese ones become a
 * script code where the system language tells which.
 */
#include "services/core/LanguageCode.h"

#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/vendors/AndroidDevice.h"

#include <vector>

namespace orvani {

std::string LanguageCode::Get()
{
    std::string code;
    try {
        code = engine::AndroidDevice::Instance().GetDefaultLocale();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[OVSSDK] Cannot read the device language: ") + e.what());
        return EnglishDefaultCode;
    }
    if (code.empty()) {
        engine::Log::Error("[OVSSDK] The device reported an empty language code");
        return EnglishDefaultCode;
    }

    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const auto dash = code.find('-', start);
        // For the last part dash is npos; substr clamps the huge count to the end of the string.
        parts.push_back(code.substr(start, dash - start));
        if (dash == std::string::npos)
            break;
        start = dash + 1;
    }
    // "zh-Hans-CN" gives "zh-Hans", while "en-US" has two parts and passes through.
    if (parts.size() > 2)
        return parts[0] + "-" + parts[1];
    // A code such as "zh-CN" names a region, not a script; if the system language names neither
    // script, the code is returned unchanged.
    if (code.starts_with("zh")) {
        const auto language = engine::AppInfo::Current().SystemLanguage();
        if (language == "ChineseSimplified")
            return "zh-Hans";
        if (language == "ChineseTraditional")
            return "zh-Hant";
    }
    return code;
}

} // namespace orvani
