/*
 * Resolves display text from a key; an empty key skips the table lookup altogether.
 */
#include "screenkit/LocalizationUtils.h"

#include "shell/LocalizationHelper.h"

namespace lumvale {

std::string LocalizationUtils::GetLocalizedText(const std::string& key, const std::string& fallback)
{
    if (key.empty())
        return fallback;
    return LocalizationHelper::FindTerm(key).value_or(fallback);
}

} // namespace lumvale
