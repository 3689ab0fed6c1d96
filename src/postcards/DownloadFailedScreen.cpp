/*
 * Supplies the shared notice layout with this screen's name and its fixed message, broken over two
 * lines.
 */
#include "postcards/DownloadFailedScreen.h"

#include "postcards/NoticeScreen.h"

namespace lumvale {

std::shared_ptr<const ScreenTemplate> DownloadFailedScreen::Template()
{
    return NoticeScreenTemplate<DownloadFailedScreen>(
        "DownloadFailedScreen", "The download failed.\nPlease check your connection");
}

} // namespace lumvale
