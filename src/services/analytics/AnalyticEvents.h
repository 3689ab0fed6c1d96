/*
 * Gives the analytics event names compile-time constants, so a misspelt identifier fails to build
 * where a misspelt string would go out as a new event. A receiver sees the text and not the
 * identifier: renaming an identifier changes nothing there, but changing a text splits the event's
 * data in two. The constants are plain character pointers, so compare them by content and not by
 * address. Apart from the masks, each text is complete and can be sent as it stands.
 */
#pragma once

namespace orvani {

// The platform's analytics event names. The three masks take one placeholder (engine::Format).
class AnalyticEvents {
public:
    static constexpr const char* AppUpdate = "App_Update";
    // This text is also the beginning of the next one, so a filter should match the whole name and
    // not a prefix.
    static constexpr const char* AppStartTime = "App_Start_Time";
    static constexpr const char* AppStartTimeFirst = "App_Start_Time_First";
    static constexpr const char* AppFirstOpen = "App_First_Open";
    static constexpr const char* AppReset = "App_Reset";
    static constexpr const char* SessionStart = "Session_Start";
    static constexpr const char* SessionEnd = "Session_End";
    static constexpr const char* SessionResume = "Session_Resume";
    static constexpr const char* AdManagerInitialized = "Ad_Manager_Initialized";
    // Written without underscores, unlike its neighbours; the exact text is what counts when data
    // is matched.
    static constexpr const char* RemoteConfigFetched = "RemoteConfigFetched";
    static constexpr const char* ScreenShown = "Screen_Shown";
    static constexpr const char* ScreenInteraction = "Screen_Interaction";
    static constexpr const char* CurrencyTransaction = "Currency_Transaction";
    static constexpr const char* CurrencyBalance = "Currency_Balance";
    static constexpr const char* ItemTransaction = "Item_Transaction";
    // Ad names that concern one format end with that format, after the stage and its outcome.
    // Counting a stage over both full-screen formats therefore means adding two events.
    static constexpr const char* AdCallInterstitial = "Ad_Call_Interstitial";
    static constexpr const char* AdCallRewarded = "Ad_Call_Rewarded";
    static constexpr const char* AdsDisabled = "Ads_Disabled";
    static constexpr const char* AdCheck = "Ad_Check";
    // The reason for a failed call is part of the name, not a parameter. Four reasons, each for
    // two formats, make the eight names in this group.
    static constexpr const char* AdCallFailNoAdToShowInterstitial = "Ad_Call_Fail_NoAdToShow_Interstitial";
    static constexpr const char* AdCallFailNoAdToShowRewarded = "Ad_Call_Fail_NoAdToShow_Rewarded";
    static constexpr const char* AdCallFailStillLoadingInterstitial = "Ad_Call_Fail_StillLoading_Interstitial";
    static constexpr const char* AdCallFailStillLoadingRewarded = "Ad_Call_Fail_StillLoading_Rewarded";
    static constexpr const char* AdCallFailNotInitializedInterstitial = "Ad_Call_Fail_NotInitialized_Interstitial";
    static constexpr const char* AdCallFailNotInitializedRewarded = "Ad_Call_Fail_NotInitialized_Rewarded";
    static constexpr const char* AdCallFailNotEnabledInterstitial = "Ad_Call_Fail_NotEnabled_Interstitial";
    static constexpr const char* AdCallFailNotEnabledRewarded = "Ad_Call_Fail_NotEnabled_Rewarded";
    static constexpr const char* AdCallSuccessInterstitial = "Ad_Call_Success_Interstitial";
    static constexpr const char* AdCallSuccessRewarded = "Ad_Call_Success_Rewarded";
    // The request names deal with loading an ad and the call names above with showing one, so a
    // failure to load and a failed call are separate events.
    static constexpr const char* AdRequestInterstitial = "Ad_Request_Interstitial";
    static constexpr const char* AdRequestRewarded = "Ad_Request_Rewarded";
    static constexpr const char* AdRequestSuccessInterstitial = "Ad_Request_Success_Interstitial";
    static constexpr const char* AdRequestSuccessRewarded = "Ad_Request_Success_Rewarded";
    static constexpr const char* AdRequestFailedToLoadInterstitial = "Ad_Request_FailedToLoad_Interstitial";
    static constexpr const char* AdRequestFailedToLoadRewarded = "Ad_Request_FailedToLoad_Rewarded";
    static constexpr const char* AdFailedToDisplayInterstitial = "Ad_FailedToDisplay_Interstitial";
    static constexpr const char* AdFailedToDisplayRewarded = "Ad_FailedToDisplay_Rewarded";
    static constexpr const char* AdClickInterstitial = "Ad_Click_Interstitial";
    // Native and banner ads have names for clicks and impressions only; the other stages cover
    // interstitials and rewarded videos.
    static constexpr const char* AdClickNative = "Ad_Click_Native";
    static constexpr const char* AdClickBanner = "Ad_Click_Banner";
    static constexpr const char* AdClickRewarded = "Ad_Click_Rewarded";
    static constexpr const char* AdImpressionInterstitial = "Ad_Impression_Interstitial";
    static constexpr const char* AdImpressionBanner = "Ad_Impression_Banner";
    static constexpr const char* AdImpressionNative = "Ad_Impression_Native";
    static constexpr const char* AdImpressionRewarded = "Ad_Impression_Rewarded";
    // Carries no format, and its text begins the four impression names above, so a prefix search
    // for it would count those as well.
    static constexpr const char* AdImpression = "Ad_Impression";
    static constexpr const char* AdCloseInterstitial = "Ad_Close_Interstitial";
    static constexpr const char* AdCloseRewarded = "Ad_Close_Rewarded";
    static constexpr const char* AdExpiredInterstitial = "Ad_Expired_Interstitial";
    static constexpr const char* AdExpiredRewarded = "Ad_Expired_Rewarded";
    static constexpr const char* AdBlockerClick = "Ad_Blocker_Click";
    static constexpr const char* NewGameStartAll = "NewGameStart_All";
    static constexpr const char* TutorialStart = "Tutorial_Start";
    static constexpr const char* GameStart = "Game_Start";
    static constexpr const char* GamePause = "Game_Pause";
    static constexpr const char* GameRestart = "Game_Restart";
    static constexpr const char* GameResume = "Game_Resume";
    // The placeholder follows the word directly: 10 gives "GameCount_Over10", with no underscore
    // before the number. Sent unfilled, the braces would become part of the event name.
    static constexpr const char* GameCountOverMask = "GameCount_Over{0}";
    static constexpr const char* GameLost = "Game_Lost";
    // The text says "End" although the identifier says "Ended"; look for "Game_End" in the data.
    static constexpr const char* GameEnded = "Game_End";
    // Filled with 5 this gives "GameWon_5". The argument "All" would produce the same text as
    // GameWonAll and mix the two events.
    static constexpr const char* GameWonMask = "GameWon_{0}";
    static constexpr const char* GameWonAll = "GameWon_All";
    // The text begins with "GameComplete" and not "GameWon", so 5 gives "GameComplete_5" and stays
    // apart from the mask above.
    static constexpr const char* GameWonCountMask = "GameComplete_{0}";
    static constexpr const char* SettingsOpen = "Settings_Open";
    static constexpr const char* SettingsStats = "Settings_Stats";
    // Music and sound have one event for each state, so the new state is read from the name
    // itself.
    static constexpr const char* SettingsMusicOn = "Settings_MusicOn";
    static constexpr const char* SettingsMusicOff = "Settings_MusicOff";
    static constexpr const char* SettingsSoundOn = "Settings_SoundOn";
    static constexpr const char* SettingsSoundOff = "Settings_SoundOff";
    static constexpr const char* SettingsChange = "Settings_Change";
    static constexpr const char* SettingsClose = "Settings_Close";
    static constexpr const char* StoreOpen = "Store_Open";
    static constexpr const char* HintClick = "Hint_Click";
    static constexpr const char* GDPRConsent = "GDPR_Consent";
    static constexpr const char* GDPRView = "GDPR_View";
    static constexpr const char* RateUsShow = "RateUs_Show";
    static constexpr const char* RateUsYes = "RateUs_Yes";
    static constexpr const char* RateUsNo = "RateUs_No";
    static constexpr const char* RateUsClose = "RateUs_Close";
    // The channel is part of the name, so the total number of invites is the sum of these seven
    // events.
    static constexpr const char* InviteMail = "Invite_Mail";
    static constexpr const char* InviteMessage = "Invite_Message";
    static constexpr const char* InviteFacebookShare = "Invite_Facebook_Share";
    static constexpr const char* InviteFacebookMessenger = "Invite_Facebook_Messenger";
    static constexpr const char* InvitePasteboard = "Invite_Pasteboard";
    static constexpr const char* InviteWhatsApp = "Invite_WhatsApp";
    static constexpr const char* InviteOther = "Invite_Other";
    static constexpr const char* PushNotificationPermissionAuthorized = "PushNotification_Permission_Authorized";
    static constexpr const char* PushNotificationPermissionDenied = "PushNotification_Permission_Denied";
    static constexpr const char* PushNotificationOpened = "PushNotification_Opened";
    static constexpr const char* PushNotificationReceived = "PushNotification_Received";
    // Tracking off is the plain text and tracking on the negated one, the reverse of what the
    // identifiers suggest. Take care not to swap them.
    static constexpr const char* AdTrackingOff = "LAT";
    static constexpr const char* AdTrackingOn = "NOT_LAT";
    static constexpr const char* ATTFlowAppStart = "ATT_Flow_AppStart";
    static constexpr const char* ATTFlowTriggered = "ATT_Flow_Triggered";
    // A start has its own event and so do its two outcomes, so starts without a success or failure
    // can be counted; signing out follows the same pattern.
    static constexpr const char* SigninStarted = "Signin_Started";
    static constexpr const char* SigninSuccess = "Signin_Success";
    static constexpr const char* SigninFailure = "Signin_Failure";
    static constexpr const char* SignoutStarted = "Signout_Started";
    static constexpr const char* SignoutSuccess = "Signout_Success";
    static constexpr const char* SignoutFailure = "Signout_Failure";
    static constexpr const char* AssetBundleLoad = "Asset_Bundle_Load";
    static constexpr const char* AssetBundleDelete = "Asset_Bundle_Delete";
    static constexpr const char* InstallCallCompleted = "Install_Call_Completed";
    // Contains the whole text of InitCallCompleted, so a search for "Init_Call_Completed" inside
    // names finds both events.
    static constexpr const char* InstallInitCallCompleted = "Install_Init_Call_Completed";
    static constexpr const char* InitCallCompleted = "Init_Call_Completed";
    static constexpr const char* GSRequestCompleted = "GS_Request_Completed";

    // Returns string literals, which live as long as the program and must not be freed. The
    // capital letters match the endings of names such as "Settings_MusicOn".
    static const char* BoolToString(bool value) { return value ? "On" : "Off"; }
};

} // namespace orvani
