#pragma once

namespace lumvale {

class UIScreenWithoutIntent;

// Closes exactly this screen, wherever it stands in the stack: a login result or a choice may
// arrive while another screen is on top, which a plain pop would close instead.
void CloseOwnScreen(UIScreenWithoutIntent& screen);

} // namespace lumvale
