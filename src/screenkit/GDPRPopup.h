#pragma once

#include "screenkit/BaseGDPRPopup.h"

namespace lumvale {

// The GDPR start-up popup the game derives its own from.
class GDPRPopup : public BaseGDPRPopup {
public:
    using BaseGDPRPopup::BaseGDPRPopup;
};

} // namespace lumvale
