#pragma once

#include "screenkit/SimplePopup.h"

namespace lumvale {

// Asks before a valuable item is sold.
class ScreenPopupItemSellConfirm final : public SimplePopup {
public:
    static std::shared_ptr<const ScreenTemplate> Template()
    {
        return TemplateFor<ScreenPopupItemSellConfirm>("ScreenPopupItemSellConfirm");
    }
};

} // namespace lumvale
