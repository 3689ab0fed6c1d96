/*
 * Pushes the consent screen, raises its canvas if it has one, and finishes when that screen
 * closes; the source argument is unused.
 */
#include "hud/LumvaleGDPRPopup.h"

#include "platform/ui/Canvas.h"
#include "screenkit/GDPRScreen.h"

namespace lumvale {

engine::Task<> LumvaleGDPRPopup::Show(std::string)
{
    auto* screen = navigation_.Push<GDPRScreen>(true);
    if (auto* canvas = screen->GetComponent<engine::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(SortingOrder);
    }
    co_await screen->CloseTask();
}

} // namespace lumvale
