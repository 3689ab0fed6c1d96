#pragma once

#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"

#include <string>

namespace lumvale {

// The panel these popups share: a dimmed backdrop over the screen, then a panel with a title and a
// message. Buttons go on the returned panel.
struct MessagePanel {
    engine::Transform* panel = nullptr;
    engine::Label* title = nullptr;
    engine::Label* message = nullptr;
};

MessagePanel BuildMessagePanel(engine::GameObject& root, const std::string& title, const std::string& message);

} // namespace lumvale
