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
    // The stock popup's look under a popup type of its own (a SimplePopup subclass).
    template <class TPopup> static std::shared_ptr<const ScreenTemplate> TemplateFor(std::string name)
    {
        return ScreenTemplate::Of<TPopup>(name, [name](engine::Transform& parent) -> engine::GameObject& {
            return BuildStock(
                name, parent, [](engine::GameObject& root) -> SimplePopup& { return root.AddComponent<TPopup>(); });
        });
    }
    static engine::GameObject& BuildStock(const std::string& name, engine::Transform& parent,
        const std::function<SimplePopup&(engine::GameObject&)>& addPopup);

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
