#include "postcards/NextPostcardDownloadFinishedScreen.h"

#include "postcards/NoticeScreen.h"

namespace lumvale {

std::shared_ptr<const ScreenTemplate> NextPostcardDownloadFinishedScreen::Template()
{
    return NoticeScreenTemplate<NextPostcardDownloadFinishedScreen>(
        "NextPostcardDownloadFinishedScreen", "The next postcard is ready!");
}

} // namespace lumvale
