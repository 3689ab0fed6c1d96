#pragma once

#include "screenkit/GDPRPopup.h"
#include "screenkit/INavigation.h"

namespace lumvale {

// The game's GDPR start-up popup: shows the consent screen above every other screen and waits for
// it to close; the screen stores the answer.
class LumvaleGDPRPopup : public GDPRPopup {
public:
    // The highest order of the 16-bit sorting range.
    static constexpr int SortingOrder = 32767;

    LumvaleGDPRPopup(
        const orvani::GameServer& server, orvani::IDataRegulationsManager& regulations, INavigation& navigation)
        : GDPRPopup(server, regulations)
        , navigation_(navigation)
    { }

    engine::Task<> Show(std::string source) override;

private:
    INavigation& navigation_;
};

} // namespace lumvale
