#pragma once

#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>

namespace lumvale {

// The next postcard's art could not be downloaded; its only control closes it.
class DownloadFailedScreen : public UIScreen<EmptyIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();
};

} // namespace lumvale
