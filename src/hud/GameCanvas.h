#pragma once

#include "screenkit/ScreenTemplate.h"

#include <memory>
#include <vector>

namespace lumvale {

class LumvaleNavigationScreen;

// Makes the scene's main canvas: the MainCanvas with the screen factory over the given templates
// and the navigation host, whose screens go under its "Content" node and whose input blocker lies
// above every screen.
LumvaleNavigationScreen& BuildGameCanvas(std::vector<std::shared_ptr<const ScreenTemplate>> screenTemplates);

} // namespace lumvale
