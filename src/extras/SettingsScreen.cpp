/*
 * Builds the options page and connects each control to a service, a stored setting or another
 * screen. The builder makes the objects and hands their pointers to the screen; OnScreenLoading
 * then fills in texts, toggles and visibility, so Initialize and SetApplication belong before
 * loading. Login and logout results come back as events, whose subscriptions the screen holds only
 * while it waits for a result. After either result the social buttons are worked out again from
 * the services' login state.
 */
#include "extras/SettingsScreen.h"

#include "extras/DebugMenuScreen.h"
#include "extras/ExtrasAnalytics.h"
#include "extras/ExtrasViews.h"
#include "extras/IApplicationControl.h"
#include "extras/NotificationSettingsScreen.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/device/Clipboard.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/vendors/FacebookLoginSdk.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/OrvaniToggle.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/SimplePopup.h"
#include "screenkit/Theme.h"
#include "services/core/BuildNumber.h"
#include "services/core/IDFAHelper.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "services/social/AppleSignIn.h"
#include "services/social/Facebook.h"
#include "services/social/SupportConfig.h"
#include "services/social/ZendeskManager.h"
#include "shell/GameEvents.h"
#include "shell/Settings.h"

namespace lumvale {

namespace {

// Makes one row of the information panel: a button restyled to look like a line of text. The
// returned label belongs to that button, so the caller can set the row's text later.
engine::Label& PanelEntry(engine::Transform& panel, const std::string& name, float y, std::function<void()> onClick)
{
    auto& button = extrasviews::Button(panel, name, "", { 0, y }, { 820, 70 });
    button.GetComponent<engine::Image>()->color = Theme::Palette::Row();
    button.onClick.AddListener(std::move(onClick));
    auto& label = extrasviews::ButtonLabel(button);
    label.SetFontSize(Theme::Type::Small);
    label.color = Theme::Palette::Ink();
    return label;
}

void BuildDebugInfo(SettingsScreen& screen, engine::Transform& panel)
{
    auto& info = extrasviews::Node(panel, "DebugInfo", { 0, -730 }, { 860, 300 });
    info.GetGameObject().AddComponent<engine::Image>().color = Theme::Palette::Inset();
    // The rows sit 70 apart and are 70 high, so they touch: 105, 35, -35, -105. Four rows take 280
    // of the container's 300, and a fifth would not fit without a larger container.
    screen.idfaLabel = &PanelEntry(info, "IDFAEntry", 105, [&screen] { screen.OnClickIDFA(); });
    screen.tokenLabel = &PanelEntry(info, "TokenEntry", 35, [&screen] { screen.OnClickToken(); });
    screen.oneSignalIdLabel = &PanelEntry(info, "OneSignalIdEntry", -35, [&screen] { screen.OnClickOneSignalId(); });
    screen.facebookUserIdLabel = &PanelEntry(info, "FacebookIdEntry", -105, [&screen] { screen.OnClickFacebookId(); });
    screen.debugInfoContainer = &info.GetGameObject();
}

// The listeners hold the screen by reference. The screen component sits on the root above these
// buttons, so keep the buttons under that root if the layout changes.
engine::GameObject& BuildSettingsScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("SettingsScreen", parent);
    auto& screen = root.AddComponent<SettingsScreen>();
    screen.Transparent = true;
    auto& panel = extrasviews::Panel(root, { 940, 1800 });
    extrasviews::Text(panel, "Title", "<b>Settings</b>", { 0, 820 }, { 860, 110 }, Theme::Type::Heading);
    auto& debug = extrasviews::Button(panel, "DebugButton", "Debug", { 340, 820 }, { 200, 80 });
    debug.onClick.AddListener([&screen] { screen.OnClickDebug(); });
    screen.debugButton = &debug.GetGameObject();

    screen.musicToggle = &extrasviews::Switch(panel, "MusicToggle", "Music", { 0, 700 });
    screen.musicToggle->onValueChanged.AddListener([&screen](bool on) { screen.OnMusicValueChanged(on); });
    screen.soundToggle = &extrasviews::Switch(panel, "SoundToggle", "Sound", { 0, 600 });
    screen.soundToggle->onValueChanged.AddListener([&screen](bool on) { screen.OnSoundValueChanged(on); });

    // Rows are placed by hand, 125 apart and 105 high, which leaves a gap of 20: 420, 295, 170 and
    // so on down to -455. Hiding a row does not move the ones below it.
    const auto button = [&panel](const std::string& name, const std::string& text, float y,
                            std::function<void()> onClick) -> OrvaniButton& {
        auto& made = extrasviews::Button(panel, name, text, { 0, y }, { 640, 105 });
        made.onClick.AddListener(std::move(onClick));
        return made;
    };
    button("NotificationsButton", "Notifications", 420, [&screen] { screen.OnClickNotifications(); });
    auto& saveProgress
        = button("SaveProgressButton", "Save progress", 295, [&screen] { screen.OnClickSaveProgress(); });
    screen.saveProgressButtonContainer = &saveProgress.GetGameObject();
    // Built without text because SetSocialButtonsState writes the caption on load.
    auto& logout = button("LogoutButton", "", 170, [&screen] { screen.OnClickFacebookLogout(); });
    screen.facebookConnectLabel = &extrasviews::ButtonLabel(logout);
    screen.logoutContainer = &logout.GetGameObject();
    button("SupportButton", "Contact support", 45, [&screen] { screen.OnClickSupport(); });
    button("FAQButton", "Help center", -80, [&screen] { screen.OnClickFAQ(); });
    button("PrivacyPolicyButton", "Privacy policy", -205, [&screen] { screen.OnClickPrivacyPolicy(); });
    button("TermsButton", "Terms and conditions", -330, [&screen] { screen.OnClickTermsAndConditions(); });
    button("CloseButton", "Close", -455, [&screen] { screen.Close(); });

    // The version line is the panel's hidden tap area.
    auto& version = extrasviews::Button(panel, "DebugInfoTapArea", "", { 0, -555 }, { 860, 80 });
    version.GetComponent<engine::Image>()->color = Theme::Palette::Paper();
    version.onClick.AddListener([&screen] { screen.OnClickDebugInfo(); });
    screen.versionLabel = &extrasviews::ButtonLabel(version);
    screen.versionLabel->SetFontSize(Theme::Type::Label);
    screen.versionLabel->color = Theme::Palette::Faint();
    BuildDebugInfo(screen, panel);
    return root;
}

// A missing service counts as logged out, so callers need no null check of their own.
// AppleLoggedIn follows the same rule.
bool FacebookLoggedIn()
{
    auto* facebook = orvani::Facebook::Current();
    return facebook && facebook->IsLoggedIn();
}

bool AppleLoggedIn()
{
    auto* apple = orvani::AppleSignIn::Current();
    return apple && apple->IsLoggedIn();
}

// Gives an empty string both when there is no push service and when the service has no user id
// yet. The label and the copy action therefore treat the two cases alike.
std::string PushUserId()
{
    auto* push = orvani::SDK::PushNotifications();
    return push ? push->UserId().value_or("") : std::string {};
}

// Accepts null so that a screen without one of the optional containers can still load. The toggles
// and most labels have no such guard and must be set by the builder.
void SetActive(engine::GameObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

} // namespace

std::shared_ptr<const ScreenTemplate> SettingsScreen::Template()
{
    return ScreenTemplate::Of<SettingsScreen>("SettingsScreen", BuildSettingsScreen);
}

// Keeps a pointer, so the settings must outlive the screen. Until this is called the toggles are
// not filled in and their changes are not stored.
void SettingsScreen::Initialize(Settings& settings)
{
    settings_ = &settings;
}

void SettingsScreen::OnScreenLoading()
{
    UIScreen<EmptyIntent>::OnScreenLoading();
    // Unloaded settings hold nothing worth showing, so the toggles keep the state they were built
    // with.
    if (settings_ && settings_->Loaded()) {
        musicToggle->SetIsOn(settings_->MusicEnabled());
        soundToggle->SetIsOn(settings_->SoundEnabled());
    }
    versionLabel->SetText(
        "--- " + orvani::SDK::Stats().AppVersion() + " (" + orvani::BuildNumber::GetBuildNumber() + ") ---");
    idfaLabel->SetText("<b>IDFA</b>: " + orvani::IDFAHelper::Get());
    tokenLabel->SetText("<b>Token</b>: ");
    oneSignalIdLabel->SetText("<b>OneSignal Id</b>: " + PushUserId());
    // The id comes from the Facebook SDK's access token, while the social buttons below ask the
    // game's own Facebook service. The two are separate sources.
    const auto& token = engine::FacebookLoginSdk::Instance().CurrentAccessToken();
    facebookUserIdLabel->SetText(
        token ? "<b>Facebook Id</b>: " + token->UserId : std::string("You are not logged into Facebook."));
    SetActive(debugInfoContainer, false);
    // Without an application the button is hidden, the same as when the debug menu is not allowed.
    SetActive(debugButton, application_ && application_->DebugMenuAllowed());
    SetSocialButtonsState();
    LogExtrasEvent(lumvale::ScreenShownEvent("Settings", std::nullopt, std::nullopt, ""));
}

// Picks which social rows are visible. Logged into Facebook: the logout row shows and the save row
// is hidden. Logged into neither: the save row shows alone. Logged into Apple only: both are
// hidden. Call it again after anything that changes a login.
void SettingsScreen::SetSocialButtonsState()
{
    const bool facebook = FacebookLoggedIn();
    if (facebookConnectLabel)
        facebookConnectLabel->SetText(facebook ? "Log Out of Facebook" : "Continue with Facebook");
    SetActive(saveProgressButtonContainer, !facebook && !AppleLoggedIn());
    SetActive(logoutContainer, facebook);
}

void SettingsScreen::OnMusicValueChanged(bool value)
{
    // A change made before the settings have loaded is dropped, not queued.
    if (settings_ && settings_->Loaded())
        settings_->SetMusicEnabled(value);
}

void SettingsScreen::OnSoundValueChanged(bool value)
{
    if (settings_ && settings_->Loaded())
        settings_->SetSoundEnabled(value);
}

void SettingsScreen::OnClickPrivacyPolicy()
{
    // With no support configuration the tap does nothing.
    if (auto config = orvani::SupportConfig::Instance())
        config->OpenPrivacyPolicyUrl();
}

void SettingsScreen::OnClickTermsAndConditions()
{
    if (auto config = orvani::SupportConfig::Instance())
        config->OpenTermsAndConditionsUrl();
}

void SettingsScreen::OnClickSupport()
{
    orvani::ZendeskManager::OpenSupport();
}

void SettingsScreen::OnClickFAQ()
{
    orvani::ZendeskManager::OpenHelpCenter();
}

void SettingsScreen::OnClickNotifications()
{
    if (Navigation)
        Navigation->Push<NotificationSettingsScreen>(true);
}

void SettingsScreen::OnClickSaveProgress()
{
    if (!Navigation)
        return;
    // Push can return null, and then nothing is remembered or subscribed.
    auto* popup = Navigation->Push<SocialLoginPopup>(true);
    if (!popup)
        return;
    // The popup and the subscription are kept as a pair: OnSocialLogin clears both after a login,
    // and OnResume clears both when the player comes back without one.
    socialLoginPopup_ = popup;
    socialLogin_ = popup->OnSocialLogin.Subscribe([this](SocialLoginPopup::LoginType type) { OnSocialLogin(type); });
}

// Runs while the popup announces its success, before the popup closes. The login type is not
// needed, since the button state is read from the services.
void SettingsScreen::OnSocialLogin(SocialLoginPopup::LoginType)
{
    SetSocialButtonsState();
    socialLogin_ = {};
    socialLoginPopup_ = nullptr;
}

void SettingsScreen::OnResume()
{
    UIScreen<EmptyIntent>::OnResume();
    // Either one being set means the popup went away without reporting a login, by Close or a
    // cancelled one. Dropping both lets the next tap on Save progress start afresh.
    if (socialLoginPopup_ || socialLogin_) {
        socialLogin_ = {};
        socialLoginPopup_ = nullptr;
    }
}

// First of two confirmations, as logging out costs the player their progress. Yes here opens the
// second question, and only Yes there starts the logout; any other answer changes nothing.
void SettingsScreen::OnClickFacebookLogout()
{
    if (!Navigation)
        return;
    SimplePopupIntent intent;
    intent.Title = "Facebook log out";
    intent.Message = "Do you want to log out from Facebook? If you log out, you will lose all your progress, "
                     "including any coins, gems or items.";
    intent.NoButtonText = "Cancel";
    intent.YesButtonText = "Yes";
    intent.YesButtonAction = [this] { CreateLogoutPopup(); };
    Navigation->Push<SimplePopup>(intent, true);
}

void SettingsScreen::CreateLogoutPopup()
{
    SimplePopupIntent intent;
    intent.Title = "Are you sure?";
    intent.Message = "If you proceed, you will lose all your progress and all your items, including coins, gems & "
                     "items you have bought with real money.";
    intent.NoButtonText = "Stay logged in";
    intent.YesButtonText = "I'm sure";
    intent.YesButtonAction = [this] { TryToLogOutFromFacebook(); };
    Navigation->Push<SimplePopup>(intent, true);
}

void SettingsScreen::TryToLogOutFromFacebook()
{
    auto* facebook = orvani::Facebook::Current();
    if (!facebook) {
        // With no Facebook service no event would ever arrive, so the failure is reported directly
        // and the player sees the same message.
        OnLogoutFail();
        return;
    }
    // Kept by the screen, so a result after a scene reload reaches no dead screen; the logout
    // itself outlives the scene its downloaded save reloads.
    logoutFailed_ = facebook->LogoutFailed.Subscribe([this] { OnLogoutFail(); });
    logoutSuccess_ = facebook->LogoutSuccess.Subscribe([this] { OnLogoutSuccess(); });
    // Run comes after both subscriptions, so a logout that finishes at once is still heard.
    orvani::SDK::Routines().Run(facebook->Logout(""));
}

// Exactly one of the two results is expected, so whichever handler runs drops both subscriptions.
// The next attempt then starts with none left over.
void SettingsScreen::OnLogoutSuccess()
{
    logoutFailed_ = {};
    logoutSuccess_ = {};
    SetSocialButtonsState();
}

// Reached from the failure event and also straight from TryToLogOutFromFacebook, where the
// subscriptions may be empty; clearing them again does no harm. Without navigation the failure
// passes without a message.
void SettingsScreen::OnLogoutFail()
{
    logoutFailed_ = {};
    logoutSuccess_ = {};
    if (!Navigation)
        return;
    SimplePopupIntent intent;
    intent.HasNoButton = false;
    intent.Title = "Failed to log out";
    intent.Message = "Log out failed. Please try again later.";
    Navigation->Push<SimplePopup>(intent, true);
}

// Counts taps up to the target and stops there. Taps one and two log "Click 1/3" and "Click 2/3";
// the third logs "Click 3/3" and reveals the panel; a fourth returns at the top. Nothing resets
// the count, so the panel stays open for this screen's life.
void SettingsScreen::OnClickDebugInfo()
{
    if (debugInfoClickCount_ == DebugInfoClickTarget)
        return;
    ++debugInfoClickCount_;
    engine::Log::Info(engine::Format("Click {0}/{1}", debugInfoClickCount_, DebugInfoClickTarget));
    if (debugInfoClickCount_ == DebugInfoClickTarget)
        SetActive(debugInfoContainer, true);
}

void SettingsScreen::OnClickDebug()
{
    // The gate is asked again: the server may have switched it off since the screen opened.
    if (Navigation && application_ && application_->DebugMenuAllowed())
        Navigation->Push<DebugMenuScreen>(true);
}

void SettingsScreen::OnClickIDFA()
{
    // Copies the bare value, read again from its source; the label's text also carries the caption
    // and bold tags.
    engine::Clipboard::Current().SetText(orvani::IDFAHelper::Get());
    engine::Log::Info("Copied IDFA.");
}

void SettingsScreen::OnClickOneSignalId()
{
    // With no push user id this puts an empty string on the clipboard.
    engine::Clipboard::Current().SetText(PushUserId());
    engine::Log::Info("Copied OneSignal Id.");
}

void SettingsScreen::OnClickFacebookId()
{
    const auto& token = engine::FacebookLoginSdk::Instance().CurrentAccessToken();
    // Logged out, the tap leaves the clipboard as it was. The label then shows a sentence, not an
    // id.
    if (!token)
        return;
    engine::Clipboard::Current().SetText(token->UserId);
    engine::Log::Info("Copied Facebook Id.");
}

} // namespace lumvale
