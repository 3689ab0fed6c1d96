#pragma once

#include "platform/scene/GameObject.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreenWithoutIntent.h"

#include <memory>
#include <string>

namespace engine {
class Label;
}

namespace lumvale {

class OrvaniButton;

struct NoticePanel {
    engine::Label& message;
    OrvaniButton& ok;
};

// A message on a panel over a dimmed backdrop with an OK button, which closes the screen unless
// the screen binds it itself: the download notices.
NoticePanel BuildNoticePanel(
    engine::GameObject& root, UIScreenWithoutIntent& screen, const std::string& message, bool okCloses = true);

template <class TScreen>
std::shared_ptr<const ScreenTemplate> NoticeScreenTemplate(std::string name, std::string message)
{
    return ScreenTemplate::Of<TScreen>(name, [name, message](engine::Transform& parent) -> engine::GameObject& {
        auto& root = CreateScreenObject(name, parent);
        BuildNoticePanel(root, root.AddComponent<TScreen>(), message);
        return root;
    });
}

} // namespace lumvale
