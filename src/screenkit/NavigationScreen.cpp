/*
 * Runs a stack of screens held as handles, bottom first. A push finds the template, suspends the
 * covered screen, builds and checks the new one, adds it to the stack, then starts its opening and
 * hands over the intent. A pop removes the entry first, then closes the screen, completes its
 * close task and destroys it; resuming the screen below is a separate step that Replace and
 * NavigateTo leave out. Input is blocked while at least one key is held in a shared set, which
 * also gates the back key.
 */
#include "screenkit/NavigationScreen.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/Input.h"
#include "platform/ui/Canvas.h"
#include "screenkit/NativeSimplePopup.h"
#include "services/analytics/Analytics.h"

#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace lumvale {

// Without an enclosing canvas the handle stays empty, and the input switches then skip the
// raycaster.
void NavigationScreen::Awake()
{
    if (auto* canvas = GetComponentInParent<engine::Canvas>(true))
        graphicRaycaster = canvas->GetComponent<engine::GraphicRaycaster>();
}

void NavigationScreen::Update()
{
    PollBackKey();
}

void NavigationScreen::PollBackKey()
{
    if (HandleAndroidBackButton && engine::Input::Current().BackKeyDown())
        OnAndroidBackPressed();
}

void NavigationScreen::OnAndroidBackPressed()
{
    // The key press is dropped, not queued, while input is blocked. The handle is tested as well,
    // because a screen may have been destroyed while still on the stack.
    if (InputEnabled() && !navigationStack.empty() && navigationStack.back())
        navigationStack.back()->OnAndroidBackPressed();
}

UIScreenWithoutIntent& NavigationScreen::BuildScreen(const ScreenTemplate& screenTemplate, engine::Transform& parent)
{
    auto& object = screenTemplate.Instantiate(parent);
    auto* screen = object.GetComponent<UIScreenWithoutIntent>();
    if (!screen) {
        // The object is already in the scene at this point, so it is destroyed before throwing
        // rather than left behind without an owner.
        engine::Destroy(object);
        throw std::logic_error("the screen template \"" + screenTemplate.Name() + "\" made no screen");
    }
    return *screen;
}

void NavigationScreen::LinkScreen(UIScreenWithoutIntent& screen)
{
    // Both links are set before the event is raised, so subscribers can already navigate from the
    // screen.
    screen.Parent = this;
    screen.Navigation = this;
    OnScreenPushed(screen);
}

UIScreenWithoutIntent& NavigationScreen::InstantiateScreen(
    const ScreenTemplate& screenTemplate, engine::Transform& parent)
{
    auto& screen = BuildScreen(screenTemplate, parent);
    LinkScreen(screen);
    return screen;
}

UIScreenWithoutIntent& NavigationScreen::PushWithoutSettingIntent(const ScreenRequest& request)
{
    const auto found = request.findTemplate();
    // Thrown before anything is suspended or built, so a missing template leaves the stack and the
    // covered screen as they were.
    if (!found)
        throw std::runtime_error("no screen template for " + request.typeName);
    if (!navigationStack.empty() && navigationStack.back()) {
        auto& covered = *navigationStack.back();
        covered.OnSuspend();
        OnScreenSuspended(covered);
    }
    auto& screen = InstantiateScreen(*found, Content ? *Content : GetTransform());
    // Push and setIntent later use static_cast to the requested type, so a screen of another type
    // has to be rejected here, before it enters the stack.
    if (!request.matches(screen)) {
        engine::Destroy(screen.GetGameObject());
        throw std::logic_error("the screen template \"" + found->Name() + "\" made no " + request.typeName);
    }
    // A transparent screen leaves the covered one active, since it is meant to show through.
    // Otherwise one-shot animations can be finished before hiding, so they are not left halfway
    // when the screen returns.
    if (DisableHiddenScreens && !screen.Transparent && !navigationStack.empty() && navigationStack.back()) {
        auto& covered = navigationStack.back()->GetGameObject();
        if (FinishAnimationsOnDisabledScreens)
            FinishAnimations(covered);
        covered.SetActive(false);
    }
    if (UseSortingOverrides) {
        auto& object = screen.GetGameObject();
        if (!object.GetComponent<engine::GraphicRaycaster>())
            object.AddComponent<engine::GraphicRaycaster>();
        auto* canvas = object.GetComponent<engine::Canvas>();
        if (!canvas)
            canvas = &object.AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        // The new screen is not on the stack yet, hence the + 1. With the default start 0 and
        // increment 100, the first screen gets 100 and the second 200.
        canvas->SetSortingOrder(
            StartingSortingOrder + SortingOrderIncrement * (static_cast<int>(navigationStack.size()) + 1));
    }
    navigationStack.emplace_back(&screen);
    return screen;
}

UIScreenWithoutIntent* NavigationScreen::PushScreen(ScreenRequest request, bool animated)
{
    auto& screen = PushWithoutSettingIntent(request);
    // StartOpenAnimation is called before setIntent, so an opening must not count on the intent
    // being there.
    screen.Tasks().Run(animated ? screen.StartOpenAnimation() : screen.SkipOpenAnimation());
    request.setIntent(screen);
    // Read after the intent is set, so the event can be built from it.
    LogScreenShown(screen.ScreenShownEvent());
    return &screen;
}

// On an empty stack the pop does nothing and this becomes a plain push.
UIScreenWithoutIntent* NavigationScreen::ReplaceScreen(ScreenRequest request)
{
    // Without animation the pop has finished when this returns; the screen below is not resumed.
    Tasks().Run(PopInternal(false));
    return NavigationScreen::PushScreen(std::move(request), true);
}

engine::Task<UIScreenWithoutIntent*> NavigationScreen::NavigateToScreen(
    ScreenRequest request, bool pushWithOpenAnimation, bool popWithCloseAnimation)
{
    // The push waits for the old screen's closing to end and its object to be destroyed, so the
    // two animations do not overlap.
    co_await PopInternal(popWithCloseAnimation);
    co_return NavigationScreen::PushScreen(std::move(request), pushWithOpenAnimation);
}

engine::Task<> NavigationScreen::Pop(bool animated)
{
    co_await PopInternal(animated);
    ResumeLastScreen();
}

// With A, B, C on the stack and A as the target, C and B are popped and A is resumed. The bottom
// screen stays even when it does not match, and a target already on top is still resumed. A
// destroyed top entry counts as no match and is popped.
void NavigationScreen::PopToScreen(std::function<bool(UIScreenWithoutIntent&)> isTarget, bool animated)
{
    // The loop ends because PopInternal shrinks the stack before its first wait; moving that
    // removal after the wait would break this. Animated closings are not awaited here, so the
    // resume below can come before they finish.
    while (navigationStack.size() > 1 && !(navigationStack.back() && isTarget(*navigationStack.back())))
        Tasks().Run(PopInternal(animated));
    ResumeLastScreen();
}

void NavigationScreen::PopToRoot(bool animated)
{
    while (navigationStack.size() > 1)
        Tasks().Run(PopInternal(animated));
    ResumeLastScreen();
}

// Not a coroutine itself: the screen popup is pushed during the call, not when the task is
// awaited, and an exception from the push reaches the caller directly. The task returned is the
// popup's own close task.
engine::Task<bool> NavigationScreen::ShowPopupScreen(
    ScreenRequest request, SimplePopupIntent popupIntent, bool forceNativePopup)
{
    if (!UseNativePopups && !forceNativePopup)
        return NavigationScreen::PushScreen(std::move(request), true)->CloseTask();
    return NativeSimplePopup::Show(std::move(popupIntent));
}

void NavigationScreen::PopEverything(bool animated)
{
    // The root is resumed here before it is closed in turn; the final Pop then finds an empty
    // stack and resumes nothing.
    PopToRoot(animated);
    Tasks().Run(Pop(animated));
}

engine::Task<> NavigationScreen::CloseSteps(ScreenHandle screen, bool animated, std::string operation)
{
    // True while this call holds the animation key, so a closing animation that throws still gets
    // it released at the end, while a throw from OnClose releases nothing.
    bool inputTaken = false;
    std::string failure;
    try {
        if (screen) {
            screen->OnClose();
            if (animated) {
                DisableInput(AnimationInputKey);
                inputTaken = true;
                // DisableInput switches the host's raycaster, but a screen with a sorting override
                // has its own. It is not enabled again, because PopInternal destroys the screen
                // next.
                if (auto* raycaster = screen->GetComponent<engine::GraphicRaycaster>())
                    raycaster->SetEnabled(false);
                co_await screen->StartCloseAnimation();
                inputTaken = false;
                EnableInput(AnimationInputKey);
            }
        }
    } catch (const std::exception& error) {
        failure = std::string(error.what()) + "\n" + orvani::SimpleTypeName(typeid(error));
    } catch (...) {
        failure = "unknown exception";
    }
    if (!failure.empty())
        engine::Log::Error(operation + " exception: " + failure);
    if (inputTaken)
        EnableInput(AnimationInputKey);
}

engine::Task<> NavigationScreen::PopInternal(bool animated)
{
    if (navigationStack.empty())
        co_return;
    // The handle is copied and the entry removed before closing, so another pop made from OnClose
    // or during the animation acts on the screen beneath, not on this one twice.
    ScreenHandle screen = navigationStack.back();
    navigationStack.pop_back();
    co_await CloseSteps(screen, animated, "NavigationScreen::PopInternal");
    // The screen may have been destroyed during the closing animation; the handle then reads empty
    // and there is nothing left to complete or destroy.
    if (!screen)
        co_return;
    screen->CompleteCloseTask();
    engine::Destroy(screen->GetGameObject());
}

void NavigationScreen::ResumeLastScreen()
{
    if (navigationStack.empty() || !navigationStack.back())
        return;
    auto& top = *navigationStack.back();
    // Undoes the hiding done by the push, before OnResume, so that the hook runs on an active
    // object.
    if (DisableHiddenScreens)
        top.GetGameObject().SetActive(true);
    top.OnResume();
    OnScreenResumed(top);
}

void NavigationScreen::OnScreenResumed(UIScreenWithoutIntent& screen)
{
    ScreenResumed.Invoke(&screen);
}

void NavigationScreen::OnScreenSuspended(UIScreenWithoutIntent& screen)
{
    ScreenSuspended.Invoke(&screen);
}

void NavigationScreen::OnScreenPushed(UIScreenWithoutIntent& screen)
{
    ScreenPushed.Invoke(&screen);
}

// Keys form a set, so taking the same key twice needs one release. With DisableInputUponAnimations
// off, the raycaster and blocker are left alone, yet the held key still makes InputEnabled false
// and stops the back key.
void NavigationScreen::DisableInput(const std::string& key)
{
    inputDisableKeys.insert(key);
    if (inputDisableKeys.size() == 1 && DisableInputUponAnimations) {
        if (graphicRaycaster)
            graphicRaycaster->SetEnabled(false);
        if (UIBlocker)
            UIBlocker->SetActive(true);
    }
}

void NavigationScreen::EnableInput(const std::string& key)
{
    inputDisableKeys.erase(key);
    // With "ui" and a second key held, releasing "ui" leaves input blocked until the other is
    // released too.
    if (inputDisableKeys.empty() && DisableInputUponAnimations) {
        if (graphicRaycaster)
            graphicRaycaster->SetEnabled(true);
        if (UIBlocker)
            UIBlocker->SetActive(false);
    }
}

void NavigationScreen::LogScreenShown(std::optional<orvani::analytics::Event> event)
{
    if (!event)
        return;
    if (auto* analytics = orvani::Analytics::Instance())
        analytics->LogScreenShown(std::move(*event));
}

void NavigationScreen::FinishAnimations(engine::GameObject& screenObject)
{
    for (auto* animator : screenObject.GetComponentsInChildren<engine::Animator>()) {
        // Looping states have no end to reach and are skipped. normalizedTime is the fraction
        // played: a 2 second state at 0.25 is advanced by 2 * 0.75 = 1.5 seconds.
        const auto state = animator->GetCurrentAnimatorStateInfo();
        if (!state.loop && state.normalizedTime < 1)
            animator->Advance(state.length * (1 - state.normalizedTime));
    }
    for (auto* animation : screenObject.GetComponentsInChildren<engine::Animation>())
        animation->JumpToEnd();
}

} // namespace lumvale
