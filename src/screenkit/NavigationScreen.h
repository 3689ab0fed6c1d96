#pragma once

#include "platform/scene/GameObject.h"
#include "screenkit/INavigation.h"
#include "screenkit/UIScreenWithoutIntent.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GraphicRaycaster;
}

namespace lumvale {

// The navigation stack: a component on the root of the interface that instantiates each pushed
// screen under Content, suspends (and optionally hides) the screen it covers, gives every screen
// its own sorting order, blocks input while screens animate out, routes the back key to the top
// screen and reports shown screens to analytics.
// Replace and NavigateTo always use this class's own push, also in a derived host.
class NavigationScreen : public UIScreenWithoutIntent, public INavigation {
public:
    static constexpr const char* AnimationInputKey = "ui";

    // Designer settings.
    engine::Transform* Content = nullptr;
    bool DisableHiddenScreens = false;
    bool FinishAnimationsOnDisabledScreens = false;
    bool UseSortingOverrides = false;
    bool UseNativePopups = false;
    bool DisableInputUponAnimations = true;
    bool HandleAndroidBackButton = false;
    int StartingSortingOrder = 0;
    int SortingOrderIncrement = 100;
    engine::Handle<engine::GameObject> UIBlocker;

    UIScreenWithoutIntent* PushScreen(ScreenRequest request, bool animated) override;
    UIScreenWithoutIntent* ReplaceScreen(ScreenRequest request) override;
    engine::Task<UIScreenWithoutIntent*> NavigateToScreen(
        ScreenRequest request, bool pushWithOpenAnimation, bool popWithCloseAnimation) override;
    void PopToScreen(std::function<bool(UIScreenWithoutIntent&)> isTarget, bool animated) override;
    engine::Task<> Pop(bool animated) override;
    void PopToRoot(bool animated) override;
    void PopEverything(bool animated) override;
    // Pushes the popup through this class's own push, so a derived host's push does not see it.
    engine::Task<bool> ShowPopupScreen(
        ScreenRequest request, SimplePopupIntent popupIntent, bool forceNativePopup) override;
    const std::vector<ScreenHandle>& Stack() const override { return navigationStack; }
    void DisableInput(const std::string& key) override;
    void EnableInput(const std::string& key) override;
    bool InputEnabled() const { return inputDisableKeys.empty(); }

    // The back key: reaches the top screen while no input key is held.
    void OnAndroidBackPressed() override;
    // Moves the running animations of the object and its children to their end.
    static void FinishAnimations(engine::GameObject& screenObject);

protected:
    void Awake() override;
    void Update() override;

    // Builds one screen under the parent and links it to this host; raises ScreenPushed.
    virtual UIScreenWithoutIntent& InstantiateScreen(const ScreenTemplate& screenTemplate, engine::Transform& parent);
    // Each frame: the back key, when the host handles it.
    virtual void PollBackKey();

    // The two halves of InstantiateScreen: build the template's object and find its screen (or
    // throw), then set the screen's parent and navigation to this host and raise ScreenPushed.
    static UIScreenWithoutIntent& BuildScreen(const ScreenTemplate& screenTemplate, engine::Transform& parent);
    void LinkScreen(UIScreenWithoutIntent& screen);

    UIScreenWithoutIntent& PushWithoutSettingIntent(const ScreenRequest& request);
    static void LogScreenShown(std::optional<orvani::analytics::Event> event);
    // Takes the top screen off the stack, closes it and destroys it. A failing step is logged and
    // the pop still finishes: input is released, the close task completes, the screen goes.
    engine::Task<> PopInternal(bool animated);
    void ResumeLastScreen();
    void OnScreenResumed(UIScreenWithoutIntent& screen);
    void OnScreenSuspended(UIScreenWithoutIntent& screen);
    void OnScreenPushed(UIScreenWithoutIntent& screen);
    // OnClose and, when animated, the close animation under the input key "ui"; a failure is
    // logged under the operation's name and ends the steps, with the key released.
    engine::Task<> CloseSteps(ScreenHandle screen, bool animated, std::string operation);

    std::set<std::string> inputDisableKeys;
    std::vector<ScreenHandle> navigationStack;
    engine::Handle<engine::GraphicRaycaster> graphicRaycaster;
};

} // namespace lumvale
