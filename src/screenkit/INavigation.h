#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/scene/Handle.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/SimplePopupIntent.h"
#include "screenkit/UIScreenFactory.h"
#include "screenkit/UIScreenWithoutIntent.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lumvale {

// What a typed push hands the host: how to find the screen type's template and how to give the
// new screen its intent.
struct ScreenRequest {
    std::string typeName;
    std::function<std::shared_ptr<const ScreenTemplate>()> findTemplate;
    // Whether an instantiated screen is of the requested type.
    std::function<bool(UIScreenWithoutIntent&)> matches;
    std::function<void(UIScreenWithoutIntent&)> setIntent;
};

// The screen-stack service through which game code opens and closes screens. TScreen derives from
// UIScreen<TIntent>; the forms without an intent pass none.
class INavigation {
public:
    using ScreenHandle = engine::Handle<UIScreenWithoutIntent>;

    virtual ~INavigation() = default;

    // A push covered this screen.
    engine::Event<UIScreenWithoutIntent*> ScreenSuspended;
    // This screen became the top again.
    engine::Event<UIScreenWithoutIntent*> ScreenResumed;
    // A new screen was instantiated (before it joins the stack and gets its intent).
    engine::Event<UIScreenWithoutIntent*> ScreenPushed;

    template <class TScreen> TScreen* Push(typename TScreen::IntentType intent, bool animated)
    {
        return static_cast<TScreen*>(PushScreen(MakeRequest<TScreen>(std::move(intent)), animated));
    }
    template <class TScreen> TScreen* Push(bool animated)
    {
        return static_cast<TScreen*>(PushScreen(MakeRequest<TScreen>(std::nullopt), animated));
    }
    template <class TScreen> TScreen* Replace(typename TScreen::IntentType intent)
    {
        return static_cast<TScreen*>(ReplaceScreen(MakeRequest<TScreen>(std::move(intent))));
    }
    template <class TScreen> TScreen* Replace()
    {
        return static_cast<TScreen*>(ReplaceScreen(MakeRequest<TScreen>(std::nullopt)));
    }
    template <class TScreen>
    engine::Task<TScreen*> NavigateTo(
        typename TScreen::IntentType intent, bool pushWithOpenAnimation, bool popWithCloseAnimation)
    {
        auto* screen = co_await NavigateToScreen(
            MakeRequest<TScreen>(std::move(intent)), pushWithOpenAnimation, popWithCloseAnimation);
        co_return static_cast<TScreen*>(screen);
    }
    template <class TScreen> engine::Task<TScreen*> NavigateTo(bool pushWithOpenAnimation, bool popWithCloseAnimation)
    {
        auto* screen = co_await NavigateToScreen(
            MakeRequest<TScreen>(std::nullopt), pushWithOpenAnimation, popWithCloseAnimation);
        co_return static_cast<TScreen*>(screen);
    }
    template <class TScreen> void PopTo(bool animated)
    {
        PopToScreen([](UIScreenWithoutIntent& screen) { return dynamic_cast<TScreen*>(&screen) != nullptr; }, animated);
    }

    // The message popup TScreen (a SimplePopup) or, with native popups or when forced, a native
    // dialog with the same content; true for yes, false for no.
    template <class TScreen> engine::Task<bool> ShowPopup(SimplePopupIntent popupIntent, bool forceNativePopup)
    {
        auto request = MakeRequest<TScreen>(popupIntent);
        return ShowPopupScreen(std::move(request), std::move(popupIntent), forceNativePopup);
    }

    // The type-erased operations behind the typed forms above.
    virtual UIScreenWithoutIntent* PushScreen(ScreenRequest request, bool animated) = 0;
    virtual UIScreenWithoutIntent* ReplaceScreen(ScreenRequest request) = 0;
    virtual engine::Task<UIScreenWithoutIntent*> NavigateToScreen(
        ScreenRequest request, bool pushWithOpenAnimation, bool popWithCloseAnimation)
        = 0;
    virtual void PopToScreen(std::function<bool(UIScreenWithoutIntent&)> isTarget, bool animated) = 0;

    // Completes after the close of the top screen and the resume of the new top.
    virtual engine::Task<> Pop(bool animated) = 0;
    virtual void PopToRoot(bool animated) = 0;
    virtual void PopEverything(bool animated) = 0;
    virtual engine::Task<bool> ShowPopupScreen(
        ScreenRequest request, SimplePopupIntent popupIntent, bool forceNativePopup)
        = 0;
    // The live stack, bottom first.
    virtual const std::vector<ScreenHandle>& Stack() const = 0;
    // Keyed input blocking: input returns when the last key is released.
    virtual void DisableInput(const std::string& key) = 0;
    virtual void EnableInput(const std::string& key) = 0;

    template <class TScreen> static ScreenRequest MakeRequest(std::optional<typename TScreen::IntentType> intent)
    {
        ScreenRequest request;
        request.typeName = orvani::SimpleTypeName(typeid(TScreen));
        request.findTemplate = [intent]() -> std::shared_ptr<const ScreenTemplate> {
            auto found = UIScreenFactory::GetScreenTemplate<TScreen>();
            if (!found)
                return nullptr;
            if (auto replacement = TScreen::ScreenTemplateOverride(intent))
                return replacement;
            return found;
        };
        request.matches = [](UIScreenWithoutIntent& screen) { return dynamic_cast<TScreen*>(&screen) != nullptr; };
        request.setIntent
            = [intent](UIScreenWithoutIntent& screen) { static_cast<TScreen&>(screen).SetIntent(intent); };
        return request;
    }
};

} // namespace lumvale
