/*
 * Passes item name lookups to the static LocalizationHelper, which answers with the id when no
 * text is found.
 */
#include "shell/ItemTexts.h"

#include "shell/LocalizationHelper.h"

namespace lumvale {

std::string ItemTexts::GetItemName(const std::string& itemId) const
{
    return LocalizationHelper::GetItemName(itemId);
}

} // namespace lumvale
