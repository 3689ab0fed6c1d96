#pragma once

#include "shell/IItemTexts.h"

namespace lumvale {

// Item names from the localization terms. The terms table holds no free texts, so an English text
// stands for itself.
class ItemTexts final : public IItemTexts {
public:
    std::string GetItemName(const std::string& itemId) const override;
    std::string Localize(const std::string& text) const override { return text; }
};

} // namespace lumvale
