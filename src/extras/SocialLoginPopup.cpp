/*
 * Starts one Facebook or Apple login at a time and turns its outcome into a closed popup or an
 * error message. A tap records the login type, StartSocialLogin subscribes to that service's
 * events and starts the login, and the event handlers finish the attempt. The recorded type
 * doubles as the busy flag, so every way out must go through EndLogin, or later taps would be
 * ignored.
 */
#include "extras/SocialLoginPopup.h"

#include "extras/CloseOwnScreen.h"
#include "extras/ExtrasViews.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/SimplePopup.h"
#include "screenkit/Theme.h"
#include "services/core/SDK.h"
#include "shell/InternetConnectionNotifier.h"

#include <stdexcept>

namespace lumvale {

namespace {

constexpr const char* LoginScreenName = "Settings";

// A login may take the account's save, which reloads the scene and this popup with it; the login
// itself must run to its end. Its result comes through the login's events.
void RunPastThisScene(engine::Task<> login)
{
    orvani::SDK::Routines().Run(std::move(login));
}

engine::GameObject& BuildSocialLoginPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("SocialLoginPopup", parent);
    auto& popup = root.AddComponent<SocialLoginPopup>();
    popup.Transparent = true;
    auto& panel = extrasviews::Panel(root, { 900, 760 });
    extrasviews::Text(panel, "Title", "<b>Save your progress</b>", { 0, 290 }, { 820, 110 }, Theme::Type::Header);
    extrasviews::Text(panel, "Message", "Log in to keep your progress safe and play on any device.", { 0, 160 },
        { 800, 160 }, Theme::Type::Counter);
    auto& facebook = extrasviews::Button(panel, "FacebookButton", "Continue with Facebook", { 0, 10 }, { 640, 120 });
    facebook.onClick.AddListener([&popup] { popup.OnClickFacebookLogin(); });
    popup.facebookButtonContainer = &facebook.GetGameObject();
    popup.orLabel
        = &extrasviews::Text(panel, "Or", "or", { 0, -90 }, { 200, 70 }, Theme::Type::Counter).GetGameObject();
    auto& apple = extrasviews::Button(panel, "AppleButton", "Sign in with Apple", { 0, -190 }, { 640, 120 });
    apple.onClick.AddListener([&popup] { popup.OnClickAppleLogin(); });
    popup.appleLoginButtonContainer = &apple.GetGameObject();
    auto& close = extrasviews::Button(panel, "CloseButton", "Close", { 0, -310 }, { 300, 100 });
    close.onClick.AddListener([&popup] { popup.Close(); });
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> SocialLoginPopup::Template()
{
    return ScreenTemplate::Of<SocialLoginPopup>("SocialLoginPopup", BuildSocialLoginPopup);
}

// Needed by the Apple path alone, which fails without it.
void SocialLoginPopup::Init(InternetConnectionNotifier& notifier)
{
    notifier_ = &notifier;
}

void SocialLoginPopup::OnScreenLoading()
{
    UIScreen<EmptyIntent>::OnScreenLoading();
    // Both are hidden on load, which leaves Facebook as the one login offered until other code
    // shows them again.
    if (orLabel)
        orLabel->SetActive(false);
    if (appleLoginButtonContainer)
        appleLoginButtonContainer->SetActive(false);
}

void SocialLoginPopup::OnClickFacebookLogin()
{
    // A second tap during a running login is ignored, whichever button it hits.
    if (currentLoginType_ != LoginType::None)
        return;
    currentLoginType_ = LoginType::Facebook;
    Tasks().Run(StartSocialLogin(LoginScreenName));
}

void SocialLoginPopup::OnClickAppleLogin()
{
    if (currentLoginType_ != LoginType::None)
        return;
    currentLoginType_ = LoginType::Apple;
    Tasks().Run(StartSocialLogin(LoginScreenName));
}

engine::Task<> SocialLoginPopup::StartSocialLogin(std::string screenName)
{
    // Subscribing comes first so that a quick result is not missed. The early exits below
    // therefore have to drop the subscriptions again, through EndLogin or SocialLoginFailed. The
    // login type must already be set, or this throws.
    SubscribeToSocialLoginEvents();
    if (currentLoginType_ == LoginType::Facebook) {
        auto* facebook = orvani::Facebook::Current();
        if (!facebook) {
            engine::Log::Error("The Facebook login is not installed");
            SocialLoginFailed();
            co_return;
        }
        // Already logged in: no result will come, so nothing is left waiting for one.
        if (facebook->IsLoggedIn()) {
            EndLogin();
            co_return;
        }
        RunPastThisScene(facebook->Login(screenName));
        co_return;
    }
    auto* apple = orvani::AppleSignIn::Current();
    // Reachability is checked here for Apple; the Facebook branch starts its login without asking.
    if (!apple || !notifier_ || !notifier_->IsInternetReachable()) {
        SocialLoginFailed();
        co_return;
    }
    if (apple->IsLoggedIn()) {
        EndLogin();
        co_return;
    }
    RunPastThisScene(apple->Login(screenName));
}

// A missing service subscribes to nothing and is no error here, because StartSocialLogin checks
// for it next and reports the failure.
void SocialLoginPopup::SubscribeToSocialLoginEvents()
{
    switch (currentLoginType_) {
    case LoginType::Facebook:
        if (auto* facebook = orvani::Facebook::Current()) {
            success_ = facebook->LoginSuccess.Subscribe([this] { SocialLoginSuccess(); });
            failure_ = facebook->LoginFailedWithReason.Subscribe(
                [this](orvani::FacebookLoginFailureReason reason) { FacebookLoginFailed(reason); });
        }
        return;
    case LoginType::Apple:
        if (auto* apple = orvani::AppleSignIn::Current()) {
            success_ = apple->LoginSuccess.Subscribe([this] { SocialLoginSuccess(); });
            failure_ = apple->LoginFailedWithReason.Subscribe(
                [this](orvani::AppleLoginFailureReason reason) { AppleLoginFailed(reason); });
        }
        return;
    case LoginType::None:
        break;
    }
    // Reached with None, which means StartSocialLogin was called without a click handler setting
    // the type.
    throw std::logic_error("No social login type");
}

void SocialLoginPopup::UnsubscribeFromSocialLoginEvents()
{
    success_ = {};
    failure_ = {};
}

// Can be called at any time, even with no login running, since it just clears what is there.
void SocialLoginPopup::EndLogin()
{
    UnsubscribeFromSocialLoginEvents();
    currentLoginType_ = LoginType::None;
}

void SocialLoginPopup::SocialLoginSuccess()
{
    // Copied first because EndLogin resets the type; listeners would otherwise be told None.
    const auto type = currentLoginType_;
    EndLogin();
    // Announced before closing: SettingsScreen drops its subscription when it resumes, so closing
    // first could leave nobody listening.
    OnSocialLogin.Invoke(type);
    CloseOwnScreen(*this);
}

void SocialLoginPopup::FacebookLoginFailed(orvani::FacebookLoginFailureReason reason)
{
    // A cancelled cloud resolve is no error to report, so the popup closes without a message.
    // Other reasons keep it open under the error popup, ready for another try. AppleLoginFailed
    // works the same way.
    if (reason == orvani::FacebookLoginFailureReason::CloudResolveCancelled) {
        EndLogin();
        CloseOwnScreen(*this);
        return;
    }
    SocialLoginFailed();
}

void SocialLoginPopup::AppleLoginFailed(orvani::AppleLoginFailureReason reason)
{
    if (reason == orvani::AppleLoginFailureReason::CloudResolveCancelled) {
        EndLogin();
        CloseOwnScreen(*this);
        return;
    }
    SocialLoginFailed();
}

void SocialLoginPopup::SocialLoginFailed()
{
    // Ends the attempt before the message is shown, so the login buttons work again even when
    // there is no navigation to show it.
    EndLogin();
    if (!Navigation)
        return;
    SimplePopupIntent intent;
    intent.HasNoButton = false;
    intent.Title = "Failed to log in";
    intent.Message = "Log in failed. Please try again later.";
    Navigation->Push<SimplePopup>(intent, true);
}

void SocialLoginPopup::OnClose()
{
    UIScreen<EmptyIntent>::OnClose();
    // A result that arrives after closing finds no subscriber here. The login itself goes on,
    // since it runs on the SDK's routines.
    EndLogin();
}

} // namespace lumvale
