/*
 * Starts the attribution SDK from the settings asset and routes its answers back through a helper
 * component. Conversion data is compared with the media source and campaign kept in the
 * preferences; a difference is stored and makes the game server repeat its init. Advert revenue
 * takes a separate path: it is added to a stored remainder, cut to five decimals and sent as an
 * event. The preferences are the only place where both kinds of state are kept.
 */
#include "services/analytics/AppsFlyerManager.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/vendors/AttributionSdk.h"
#include "services/analytics/AppsFlyerConfig.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "services/server/GameServer.h"
#include "services/storage/PreferencesEx.h"

namespace orvani {

namespace {

std::string TextOf(const std::map<std::string, nlohmann::json>& data, const std::string& key)
{
    const auto it = data.find(key);
    if (it == data.end() || it->second.is_null())
        return {};
    // A string is taken as it is because dump() would put quotes around it; a number such as 42
    // becomes "42".
    return it->second.is_string() ? it->second.get<std::string>() : it->second.dump();
}

} // namespace

AppsFlyerManager* AppsFlyerManager::Instance()
{
    // Null when the facade holds another implementation, so callers have to check.
    return dynamic_cast<AppsFlyerManager*>(SDK::AppsFlyer());
}

void AppsFlyerManager::Init()
{
    const auto config = AppsFlyerConfig::Load();
    if (!config) {
        SDK::LogError("[OVSSDK][AppsFlyer] Failed to load AppsFlyerConfig");
        return;
    }
    auto& object = engine::GameObject::Create(
        "AppsFlyerConversionDataHelper", SDK::HostObject() ? &SDK::HostObject()->GetTransform() : nullptr);
    auto& helper = object.AddComponent<AppsFlyerConversionDataHelper>();
    // Both handlers capture this manager by plain pointer, so it must outlive the helper's
    // callbacks. They are set before the SDK starts, or an early answer would find no handler.
    helper.ConversionDataSuccess = [this](const DataMap& data) { ConversionDataSuccess(data); };
    helper.AppOpenAttribution = [this](const DataMap& data) { AppOpenAttribution(data); };
    conversionDataHelper_ = &helper;

    auto& sdk = engine::AttributionSdk::Instance();
    sdk.SetIsDebug(config->DebugEnabled());
    const auto* server = SDK::GameServer();
    sdk.SetCustomerUserId(server ? server->ExternalId() : std::string());
    sdk.InitSdk(config->DevKey(), config->AppleAppId(), &helper);
    sdk.StartSdk();
}

void AppsFlyerManager::SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values)
{
    engine::AttributionSdk::Instance().SendEvent(eventName, values);
}

std::string AppsFlyerManager::MediaSource() const
{
    return PreferencesEx::Store().GetString(MediaSourcePrefsKey, "");
}

std::string AppsFlyerManager::Campaign() const
{
    return PreferencesEx::Store().GetString(CampaignPrefsKey, "");
}

void AppsFlyerManager::ConversionDataSuccess(const DataMap& data)
{
    if (SDK::Settings().DebugLogsEnabled) {
        std::string text = "[OVSSDK][AppsFlyer] ConversionDataSuccess\n";
        if (!data) {
            text += "NULL";
        } else {
            for (const auto& [key, value] : *data)
                text += key + " -> " + (value.is_string() ? value.get<std::string>() : value.dump()) + "\n";
        }
        SDK::Log(text);
    }
    if (!data)
        return;
    // A key that is missing or null reads as empty text, so it counts as a change when a value was
    // stored before.
    const auto media = TextOf(*data, "media_source");
    const auto campaign = TextOf(*data, "campaign");
    const auto oldMedia = MediaSource();
    const auto oldCampaign = Campaign();
    if (media != oldMedia || campaign != oldCampaign) {
        SDK::Log("[OVSSDK][AppsFlyer] Attribution data changed \"" + oldMedia + "\" -> \"" + media + "\", \""
            + oldCampaign + "\" -> \"" + campaign + "\"");
        auto& store = PreferencesEx::Store();
        // Stored before the new init is requested, since that request reads these values.
        store.SetString(MediaSourcePrefsKey, media);
        store.SetString(CampaignPrefsKey, campaign);
        if (auto* server = GameServer::Current())
            server->ForceReinit();
    }
    // Raised for every answer that carries data, changed or not, and after the store, so listeners
    // already see the new values through MediaSource and Campaign.
    OnConversionDataReceived.Invoke(*data);
}

void AppsFlyerManager::AppOpenAttribution(const DataMap& data)
{
    if (data)
        OnAppOpenAttribution.Invoke(*data);
}

void AppsFlyerManager::SendAdRevenue(const Decimal& revenue)
{
    const float window
        = SDK::RemoteConfig().GetFloatWithExplicitDefaultValue("appsflyer_client_ad_revenue_timeframe", 24.0f);
    const auto now = engine::FrameLoop::Current().GetClock().UtcNow();
    // The window is in hours: 24 gives 86400 seconds. Revenue after it is neither sent nor added
    // to the remainder.
    if ((now - SDK::Stats().InstallDate).TotalSeconds() > static_cast<double>(window) * 3600.0)
        return;
    auto& store = PreferencesEx::Store();
    Decimal remainder;
    const auto stored = store.GetString(RevenueReminderPrefsKey, "0.0");
    try {
        remainder = Decimal::Parse(stored);
    } catch (const std::exception& e) {
        // Losing a sub-cent remainder is better than losing every later report.
        engine::Log::Warning(
            "[OVSSDK][AppsFlyer] Stored revenue remainder is unreadable, counted as 0: " + std::string(e.what()));
    }
    const auto total = revenue + remainder;
    // With a remainder of 0.0000078, revenue of 0.0123456 totals 0.0123534: 0.01235 is sent and
    // 0.0000034 is kept. A total below 0.00001 still sends an event, with a revenue of zero.
    const auto sent = total.Floor(5);
    const auto rest = total - sent;
    store.SetString(RevenueReminderPrefsKey, rest.ToString());
    SendEvent("client_ad_revenue",
        { { engine::AttributionSdk::Currency, "USD" }, { engine::AttributionSdk::Revenue, sent.ToFixed(5) } });
}

} // namespace orvani
