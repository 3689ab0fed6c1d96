/*
 * Fixed texts that stand for screens, kept as compile-time constants in one class so that callers
 * share a single spelling of each and need no instance to read them.
 */
#pragma once

namespace orvani {

// The platform's screen names.
class ScreenNames {
public:
    // These are plain character pointers, so == between two of them compares addresses; turn one
    // side into a std::string or std::string_view to compare the texts.
    static constexpr const char* Game = "Game_Screen";
    static constexpr const char* AppStart = "App_Start";
    static constexpr const char* Splash = "Splash_Screen";
    static constexpr const char* GameStart = "Game_Start";
    // GameEndScreen gives "Game_End", which is also the start of "Game_End_Options" below, so
    // match the whole text and not a prefix.
    static constexpr const char* GameEndScreen = "Game_End";
    static constexpr const char* DailyChallengeCalendar = "Daily_Challenge_Calendar";
    static constexpr const char* Notification = "Notification";
    static constexpr const char* Settings = "Settings";
    static constexpr const char* Tutorial = "Tutorial";
    static constexpr const char* TutorialPowerUp = "Tutorial_Power_Up";
    static constexpr const char* Stats = "Statistics";
    static constexpr const char* DailyChallengeTasks = "Daily_Challenge_Tasks";
    static constexpr const char* Lobby = "Lobby";
    static constexpr const char* GameInsights = "Game_Insights";
    static constexpr const char* LanguagePopup = "Language_Menu";
    static constexpr const char* DailyChallengeTutorial = "Daily_Challenge_Tutorial";
    // The text is just "Map", so a search for the constant's name will not find places that hold
    // the text.
    static constexpr const char* ProgressionEventMap = "Map";
    static constexpr const char* AwardCollection = "Award_Collection";
    static constexpr const char* GameReset = "Game_Reset";
    static constexpr const char* GameEndOptions = "Game_End_Options";
    static constexpr const char* DailyBonus = "Daily_Bonus";
    static constexpr const char* ChooseLevel = "Choose_Level";
    static constexpr const char* NotEnoughVC = "Not_Enough_VC";
    static constexpr const char* UnlockPopup = "Unlock_Popup";
    static constexpr const char* DailyChallenge = "Daily_Challenge";
    static constexpr const char* Tasks = "Tasks";
    static constexpr const char* Customisation = "Customisation";
    static constexpr const char* GDPR = "GDPR";
    static constexpr const char* IDFA = "IDFA";
    static constexpr const char* AllowNotifications = "Allow_Notifications";
    static constexpr const char* RateUs = "Rate_Us";
};

} // namespace orvani
