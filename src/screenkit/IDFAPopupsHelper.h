#pragma once

#include "platform/core/Task.h"

#include <optional>
#include <string>

namespace lumvale {

// The advertising-tracking sequence: an optional explainer, an optional look-alike yes/no dialog,
// then the system prompt, each switched by remote configuration and shown as native dialogs.
class IDFAPopupsHelper {
public:
    static constexpr const char* Explainer = "explainer";
    static constexpr const char* PreEmptive = "pre_emptive";
    static constexpr const char* Native = "native";
    static constexpr const char* ExplainerTitleKey = "Native/explainer_title_1";
    static constexpr const char* ExplainerBodyKey = "Native/explainer_body_1";
    static constexpr const char* ExplainerButtonKey = "Native/explainer_button_1";
    static constexpr const char* PreEmptiveTitleKey = "Native/TrackingUsageDescription_title";
    static constexpr const char* PreEmptiveMessageKey = "Native/TrackingUsageDescription";
    static constexpr const char* PreEmptiveYesKey = "Native/TrackingUsageDescription_yes";
    static constexpr const char* PreEmptiveNoKey = "Native/TrackingUsageDescription_no";
    // How long the system prompt's answer is waited for before it counts as not authorized.
    static constexpr double NativeAnswerTimeoutSeconds = 30;

    static bool RequestEnabled();
    static bool ShouldShowExplainerPopup();
    static bool ExplainerAcceptsGDPR();
    static bool ShouldShowPreEmptivePopup();
    static bool ShouldShowNativePopup();

    static engine::Task<> ShowSequence(std::string source);
    static engine::Task<bool> ShowExplainerPopup(std::string source);
    static engine::Task<bool> ShowPreEmptivePopup(std::string source);
    static engine::Task<bool> ShowNativePopup(std::string source);

    // The remote key's translation, else the default key's; in the device language when asked and
    // the game has it, else the current language. Remote keys are only looked up, never shown.
    static std::string GetLocalizedString(
        const std::string& defaultKey, const std::optional<std::string>& remoteKey, bool useDeviceLanguage);

private:
    struct Answer {
        bool answer = false;
        // A one-button dialog closed by its button, not dismissed.
        bool buttonPressed = false;
    };
    static engine::Task<Answer> ShowPopup(std::string source, std::string type, std::string title, std::string message,
        std::string yesText, std::string noText);
    static engine::Task<> SendUpdatedIdfa();
    static void LogScreenShow(const std::string& source, const std::string& type);
    static void LogScreenInteraction(const std::string& type, bool accept);
};

} // namespace lumvale
