#pragma once

#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/SimplePopupIntent.h"
#include "screenkit/UIScreen.h"

#include <functional>
#include <memory>

namespace lumvale {

// The generic message popup. However it leaves the stack (a button, the back key, a pop from
// elsewhere) it answers: no when it has a no button, yes otherwise, unless a button chose.
class SimplePopup : public UIScreen<SimplePopupIntent> {
public:
    // Set by the template; each may be missing.
    engine::Label* title = nullptr;
    engine::Label* text = nullptr;
    engine::Label* yesButtonText = nullptr;
    engine::Label* noButtonText = nullptr;
    engine::GameObject* yesButton = nullptr;
    engine::GameObject* noButton = nullptr;

    // The stock popup: a dimmed backdrop, a panel with the title, the message and the two buttons.
    static std::shared_ptr<const ScreenTemplate> Template();

    void YesButtonClicked();
    void NoButtonClicked();

    void OnClose() override;
    std::optional<orvani::analytics::Event> ScreenShownEvent() override;

protected:
    void OnScreenLoading() override;

private:
    std::function<void()> closeAction_;
    std::function<void()> yesAction_;
    std::function<void()> noAction_;
};

} // namespace lumvale
