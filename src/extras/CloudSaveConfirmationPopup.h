#pragma once

#include "screenkit/SimplePopup.h"

namespace lumvale {

// The conflict screen's confirmation: the stock message popup under its own screen type.
class CloudSaveConfirmationPopup : public SimplePopup {
public:
    static std::shared_ptr<const ScreenTemplate> Template()
    {
        return SimplePopup::TemplateFor<CloudSaveConfirmationPopup>("CloudSaveConfirmationPopup");
    }
};

} // namespace lumvale
