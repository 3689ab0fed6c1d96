/*
 * Runs the tracking popups as a chain of coroutines: an explainer, a pre-emptive question and the
 * system's own prompt, each behind a remote switch. ShowSequence awaits them in that order, and a
 * negative answer from either of the first two ends it. ShowPopup displays and logs the first two,
 * while the native prompt is polled frame by frame. An authorized answer starts a separate routine
 * that refreshes the identifier and then reinitialises the server connection.
 */
#include "screenkit/IDFAPopupsHelper.h"

#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "screenkit/KitAnalytics.h"
#include "services/core/IDFAHelper.h"
#include "services/core/IDFAPlugin.h"
#include "services/core/LanguageCode.h"
#include "services/core/NativePopups.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "shell/LocalizationHelper.h"

#include <memory>

namespace lumvale {

namespace {

constexpr const char* ScreenName = "IDFA";

bool Remote(const char* key)
{
    return orvani::SDK::RemoteConfig().GetBool(key);
}

// Gives the device's language as the localization table names it, or nothing, in which case
// lookups name no language.
std::optional<std::string> DeviceLanguage()
{
    return LocalizationHelper::TableLanguage(orvani::LanguageCode::Get());
}

void StoreGDPRConsent(const KitAnalytics::Payload& payload)
{
    // The event is logged even when there is no regulations service to store the consent.
    if (auto* regulations = orvani::SDK::DataRegulations())
        regulations->SetGDPRConsentStatus(true);
    KitAnalytics::LogEvent("GDPR_Consent", payload);
}

} // namespace

bool IDFAPopupsHelper::RequestEnabled()
{
    return Remote("ios_idfa_request_enabled");
}

bool IDFAPopupsHelper::ShouldShowExplainerPopup()
{
    return Remote("ios_idfa_explainer_popup_enabled");
}

bool IDFAPopupsHelper::ExplainerAcceptsGDPR()
{
    return Remote("ios_idfa_explainer_popup_accepts_gdpr");
}

bool IDFAPopupsHelper::ShouldShowPreEmptivePopup()
{
    return Remote("ios_idfa_fake_native_popup_enabled");
}

bool IDFAPopupsHelper::ShouldShowNativePopup()
{
    return Remote("ios_idfa_native_popup_enabled");
}

// The source is taken by value because a coroutine keeps its own copy across suspensions, where a
// reference to a caller's temporary could dangle.
engine::Task<> IDFAPopupsHelper::ShowSequence(std::string source)
{
    // A step that is switched off is skipped and does not count as a refusal. With only the native
    // switch on, the system prompt comes straight away.
    if (ShouldShowExplainerPopup()) {
        const bool accepted = co_await ShowExplainerPopup(source);
        if (!accepted)
            co_return;
    }
    if (ShouldShowPreEmptivePopup()) {
        const bool accepted = co_await ShowPreEmptivePopup(source);
        if (!accepted)
            co_return;
    }
    if (ShouldShowNativePopup())
        co_await ShowNativePopup(source);
}

engine::Task<bool> IDFAPopupsHelper::ShowExplainerPopup(std::string source)
{
    const KitAnalytics::Payload payload { { "type", "att_explainer_popup" } };
    // Read once before the popup opens, so that the view event and the consent follow the same
    // value even if the remote config changes meanwhile.
    const bool acceptsGDPR = ExplainerAcceptsGDPR();
    if (acceptsGDPR)
        KitAnalytics::LogEvent("GDPR_View", payload);
    auto& config = orvani::SDK::RemoteConfig();
    // The remote config may name another translation key for each text; GetLocalizedString falls
    // back to the built-in key.
    auto title
        = GetLocalizedString(ExplainerTitleKey, config.GetString("ios_idfa_explainer_title_translation_key"), false);
    auto body
        = GetLocalizedString(ExplainerBodyKey, config.GetString("ios_idfa_explainer_body_translation_key"), false);
    auto button
        = GetLocalizedString(ExplainerButtonKey, config.GetString("ios_idfa_explainer_button_translation_key"), false);
    const auto shown = co_await ShowPopup(source, Explainer, title, body, button, "");
    // A dismissed explainer lets the sequence go on but is no consent: only its button is.
    if (shown.buttonPressed && acceptsGDPR)
        StoreGDPRConsent(payload);
    co_return shown.answer;
}

engine::Task<bool> IDFAPopupsHelper::ShowPreEmptivePopup(std::string source)
{
    // Unlike the explainer, these texts use the device's language and have no remote key.
    auto title = GetLocalizedString(PreEmptiveTitleKey, std::nullopt, true);
    auto message = GetLocalizedString(PreEmptiveMessageKey, std::nullopt, true);
    auto yes = GetLocalizedString(PreEmptiveYesKey, std::nullopt, true);
    auto no = GetLocalizedString(PreEmptiveNoKey, std::nullopt, true);
    const auto shown = co_await ShowPopup(source, PreEmptive, title, message, yes, no);
    co_return shown.answer;
}

engine::Task<IDFAPopupsHelper::Answer> IDFAPopupsHelper::ShowPopup(std::string source, std::string type,
    std::string title, std::string message, std::string yesText, std::string noText)
{
    LogScreenShow(source, type);
    Answer result;
    // Without a "no" text this is a plain message, so the answer is true however it was closed,
    // and buttonPressed alone tells a press from a dismissal. With two choices both fields hold
    // the same value.
    if (noText.empty()) {
        result.buttonPressed = co_await orvani::NativePopups::ShowMessage(title, message, yesText);
        result.answer = true;
    } else {
        result.answer = co_await orvani::NativePopups::ShowPopup(title, message, yesText, noText, {});
        result.buttonPressed = result.answer;
    }
    LogScreenInteraction(type, result.answer);
    co_return result;
}

engine::Task<bool> IDFAPopupsHelper::ShowNativePopup(std::string source)
{
    // The callback and this coroutine share the storage. An answer that arrives after the wait was
    // given up still writes to live memory, though nobody reads it any more.
    auto recorded = std::make_shared<std::optional<orvani::IDFAPlugin::Status>>();
    orvani::IDFAPlugin::RequestAuthorization([recorded](orvani::IDFAPlugin::Status status) { *recorded = status; });
    LogScreenShow(source, Native);
    const auto& clock = engine::FrameLoop::Current().GetClock();
    const double giveUpAt = clock.RealtimeSinceStartup() + NativeAnswerTimeoutSeconds;
    // Waits one frame at a time until the callback has stored a status or the deadline passes. An
    // answer already given during the request skips the loop.
    while (!*recorded && clock.RealtimeSinceStartup() < giveUpAt)
        co_await engine::NextFrame();
    if (!*recorded)
        engine::Log::Warning(
            "[OVSSDK][IDFA] The tracking prompt did not answer in 30 s; counting it as not authorized");
    // An empty optional never equals a status, so a timeout counts as not authorized, just like a
    // refusal.
    const bool authorized = *recorded == orvani::IDFAPlugin::Status::Authorized;
    LogScreenInteraction(Native, authorized);
    // Handed to the SDK's routines rather than awaited, so the sequence finishes without waiting
    // for the refresh.
    if (authorized)
        orvani::SDK::Routines().Run(SendUpdatedIdfa());
    co_return authorized;
}

engine::Task<> IDFAPopupsHelper::SendUpdatedIdfa()
{
    // The refresh must finish first, so that the server starts again with the updated identifier.
    // Without a current server the refresh is all that happens.
    co_await orvani::IDFAHelper::ForceRefresh();
    if (auto* server = orvani::GameServer::Current())
        server->ForceReinit();
}

// Tries the remote key, then the default key, both in the chosen language, and last the default
// key with no language named. If a remote key has no text but the default key does, the default
// text is returned; if nothing is found, the result is empty.
std::string IDFAPopupsHelper::GetLocalizedString(
    const std::string& defaultKey, const std::optional<std::string>& remoteKey, bool useDeviceLanguage)
{
    const std::optional<std::string> language = useDeviceLanguage ? DeviceLanguage() : std::nullopt;
    // An empty remote key counts as none.
    if (remoteKey && !remoteKey->empty())
        if (auto text = LocalizationHelper::FindTerm(*remoteKey, language))
            return *text;
    if (auto text = LocalizationHelper::FindTerm(defaultKey, language))
        return *text;
    return LocalizationHelper::FindTerm(defaultKey).value_or("");
}

void IDFAPopupsHelper::LogScreenShow(const std::string& source, const std::string& type)
{
    KitAnalytics::LogScreenShown(ScreenName, "type", type, { { "source", source } });
}

// The event carries the popup type but not the source, which only the show event records.
void IDFAPopupsHelper::LogScreenInteraction(const std::string& type, bool accept)
{
    KitAnalytics::LogScreenInteraction(ScreenName, accept ? "accept" : "decline", { { "type", type } });
}

} // namespace lumvale
