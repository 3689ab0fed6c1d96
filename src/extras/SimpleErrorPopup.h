#pragma once

#include "screenkit/SimplePopup.h"

namespace lumvale {

// A message popup for errors: the stock message popup under its own screen type.
class SimpleErrorPopup : public SimplePopup {
public:
    static std::shared_ptr<const ScreenTemplate> Template()
    {
        return SimplePopup::TemplateFor<SimpleErrorPopup>("SimpleErrorPopup");
    }
};

} // namespace lumvale
