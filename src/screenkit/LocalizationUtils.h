#pragma once

#include <string>

namespace lumvale {

class LocalizationUtils {
public:
    // The key's translation in the current language; the fallback literal when the key is empty or
    // the table has no text for it.
    static std::string GetLocalizedText(const std::string& key, const std::string& fallback);
};

} // namespace lumvale
