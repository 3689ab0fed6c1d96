#pragma once

#include "extras/DebugMenuServices.h"

namespace lumvale {

class BoardView;
class FPSCounter;
class GameInstaller;
class LumvaleApplication;
class PostcardDownloader;
class PostcardSceneHost;

// The scene's services as the debug menu and its screens see them.
DebugMenuServices MakeDebugMenuServices(GameInstaller& installer, FPSCounter& fpsCounter, BoardView& boardView,
    PostcardDownloader& postcardDownloader, PostcardSceneHost& postcardScene, LumvaleApplication& application);

} // namespace lumvale
