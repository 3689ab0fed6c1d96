#pragma once

#include "extras/SocialLoginPopup.h"
#include "platform/core/Event.h"
#include "platform/scene/Handle.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <cstdint>
#include <memory>

namespace engine {
class GameObject;
class Label;
} // namespace engine

namespace lumvale {

class IApplicationControl;
class OrvaniToggle;
class Settings;

// The options page: music and sound, the legal pages, notification settings, social login and
// the Facebook logout, the version line, and an information panel that three taps on the version
// line reveal. A new screen is made for every push.
class SettingsScreen : public UIScreen<EmptyIntent> {
public:
    static constexpr std::int32_t DebugInfoClickTarget = 3;

    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(Settings& settings);
    // Opens the way to the debug menu while the application allows it.
    void SetApplication(IApplicationControl& application) { application_ = &application; }

    OrvaniToggle* musicToggle = nullptr;
    OrvaniToggle* soundToggle = nullptr;
    engine::Label* versionLabel = nullptr;
    engine::Label* facebookConnectLabel = nullptr;
    engine::GameObject* saveProgressButtonContainer = nullptr;
    engine::GameObject* logoutContainer = nullptr;
    engine::GameObject* debugInfoContainer = nullptr;
    engine::GameObject* debugButton = nullptr;
    engine::Label* idfaLabel = nullptr;
    engine::Label* tokenLabel = nullptr;
    engine::Label* oneSignalIdLabel = nullptr;
    engine::Label* facebookUserIdLabel = nullptr;

    void OnMusicValueChanged(bool value);
    void OnSoundValueChanged(bool value);
    void OnClickPrivacyPolicy();
    void OnClickTermsAndConditions();
    void OnClickSupport();
    void OnClickFAQ();
    void OnClickNotifications();
    void OnClickSaveProgress();
    void OnClickFacebookLogout();
    void OnClickDebugInfo();
    void OnClickDebug();
    void OnClickIDFA();
    // The game-server token is a secret: its entry shows the caption only and copies nothing.
    void OnClickToken() { }
    void OnClickOneSignalId();
    void OnClickFacebookId();
    void OnSocialLogin(SocialLoginPopup::LoginType type);

    void OnResume() override;

protected:
    void OnScreenLoading() override;

private:
    void SetSocialButtonsState();
    void CreateLogoutPopup();
    void TryToLogOutFromFacebook();
    void OnLogoutSuccess();
    void OnLogoutFail();

    Settings* settings_ = nullptr;
    IApplicationControl* application_ = nullptr;
    std::int32_t debugInfoClickCount_ = 0;
    engine::Handle<SocialLoginPopup> socialLoginPopup_;
    engine::Subscription socialLogin_;
    engine::Subscription logoutSuccess_;
    engine::Subscription logoutFailed_;
};

} // namespace lumvale
