/*
 * Shows a popup intent as a native dialog: it reports the screen event, resolves the texts, waits
 * for the answer and runs the matching action. The intent is held by value, so its texts and
 * actions outlive the wait.
 */
#include "screenkit/NativeSimplePopup.h"

#include "screenkit/LocalizationUtils.h"
#include "services/analytics/Analytics.h"
#include "services/core/NativePopups.h"

namespace lumvale {

engine::Task<bool> NativeSimplePopup::Show(SimplePopupIntent intent)
{
    if (intent.ScreenShownEvent)
        if (auto* analytics = orvani::Analytics::Instance())
            analytics->LogScreenShown(*intent.ScreenShownEvent);
    auto title = LocalizationUtils::GetLocalizedText(intent.TitleKey, intent.Title);
    auto message = LocalizationUtils::GetLocalizedText(intent.MessageKey, intent.Message);
    auto yes = LocalizationUtils::GetLocalizedText(intent.YesButtonTextKey, intent.YesButtonText);
    // With one button the dialog's result is not read, so however it closes, the yes action runs
    // and the answer is true.
    if (!intent.HasNoButton) {
        co_await orvani::NativePopups::ShowPopup(title, message, yes, {});
        if (intent.YesButtonAction)
            intent.YesButtonAction();
        co_return true;
    }
    auto no = LocalizationUtils::GetLocalizedText(intent.NoButtonTextKey, intent.NoButtonText);
    const bool answer = co_await orvani::NativePopups::ShowPopup(title, message, yes, no, {});
    // The action runs before the task completes, so the awaiting caller continues after its
    // effects.
    const auto& action = answer ? intent.YesButtonAction : intent.NoButtonAction;
    if (action)
        action();
    co_return answer;
}

} // namespace lumvale
