/*
 * Turns a click into a Close of the enclosing screen, and does nothing when there is none.
 */
#include "hud/ClosePopupBackgroundButton.h"

#include "platform/scene/GameObject.h"
#include "screenkit/UIScreenWithoutIntent.h"

namespace lumvale {

void ClosePopupBackgroundButton::OnClickClose()
{
    if (auto* screen = GetComponentInParent<UIScreenWithoutIntent>(true))
        screen->Close();
}

} // namespace lumvale
