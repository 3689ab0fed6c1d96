#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"
#include "services/social/AppleSignIn.h"
#include "services/social/Facebook.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace lumvale {

class InternetConnectionNotifier;

// Ties the game to a Facebook account (or an Apple ID, where its button is shown). The login
// services do the server work; this popup only starts a login and reads its result events. Every
// result, a tap that starts nothing, and the popup's close return it to None with no subscription
// left behind.
class SocialLoginPopup : public UIScreen<EmptyIntent> {
public:
    enum class LoginType : std::int32_t { None = 0, Facebook = 1, Apple = 2 };

    static std::shared_ptr<const ScreenTemplate> Template();

    void Init(InternetConnectionNotifier& notifier);

    engine::GameObject* facebookButtonContainer = nullptr;
    engine::GameObject* orLabel = nullptr;
    engine::GameObject* appleLoginButtonContainer = nullptr;

    engine::Event<LoginType> OnSocialLogin;

    LoginType CurrentLoginType() const { return currentLoginType_; }

    void OnClickFacebookLogin();
    void OnClickAppleLogin();
    engine::Task<> StartSocialLogin(std::string screenName);

    void SocialLoginSuccess();
    void FacebookLoginFailed(orvani::FacebookLoginFailureReason reason);
    void AppleLoginFailed(orvani::AppleLoginFailureReason reason);
    void SocialLoginFailed();

    void OnClose() override;

protected:
    void OnScreenLoading() override;

private:
    void SubscribeToSocialLoginEvents();
    void UnsubscribeFromSocialLoginEvents();
    void EndLogin();

    InternetConnectionNotifier* notifier_ = nullptr;
    LoginType currentLoginType_ = LoginType::None;
    engine::Subscription success_;
    engine::Subscription failure_;
};

} // namespace lumvale
