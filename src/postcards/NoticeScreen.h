#pragma once

#include "platform/scene/GameObject.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreenWithoutIntent.h"

#include <memory>
#include <string>

namespace lumvale {

// A message on a panel over a dimmed backdrop, closed by its OK button: the download notices.
void BuildNoticePanel(engine::GameObject& root, UIScreenWithoutIntent& screen, const std::string& message);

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
