#pragma once

#include "extras/DebugMenuScreen.h"

namespace lumvale {

class BoardPresenter;
class FPSCounter;
class GameInstaller;
class IApplicationControl;

// The scene's services as the debug menu sees them.
DebugMenuServices MakeDebugMenuServices(
    GameInstaller& installer, FPSCounter& fpsCounter, BoardPresenter& boardPresenter, IApplicationControl& application);

} // namespace lumvale
