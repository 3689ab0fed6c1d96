#pragma once

#include <string>

namespace lumvale {

// Localized texts the item descriptions and reminders name items with; ItemTexts implements it.
class IItemTexts {
public:
    virtual ~IItemTexts() = default;
    virtual std::string GetItemName(const std::string& itemId) const = 0;
    // The localized form of an English text; {0}-style holes are kept.
    virtual std::string Localize(const std::string& text) const = 0;
};

} // namespace lumvale
