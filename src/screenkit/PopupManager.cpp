/*
 * Counts app starts per popup name, keeps the counters in the preferences store, and shows the
 * popups that are due in the configured order. The constructor loads the counters,
 * IncrementAppStartCount updates and saves them, and ShowPopups reads them to build each popup's
 * condition. Popups should be registered before the increment, since that call gives a registered
 * name its counter and ShowPopups throws on reaching a listed popup without one.
 */
#include "screenkit/PopupManager.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "services/core/SDK.h"
#include "services/storage/PreferencesEx.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace lumvale {

PopupManager::PopupManager()
{
    Init();
}

namespace {

std::unique_ptr<PopupManager>& ProcessManager()
{
    // Held by pointer so that ResetInstance can destroy the manager and the next Instance call
    // builds one from the stored counters.
    static std::unique_ptr<PopupManager> manager;
    return manager;
}

} // namespace

PopupManager& PopupManager::Instance()
{
    auto& manager = ProcessManager();
    if (!manager)
        manager = std::make_unique<PopupManager>();
    return *manager;
}

void PopupManager::ResetInstance()
{
    // References returned earlier by Instance dangle after this.
    ProcessManager().reset();
}

void PopupManager::Init()
{
    auto& store = orvani::PreferencesEx::Store();
    if (!store.HasKey(AppStartPerPopupPrefsKey))
        return;
    const auto text = store.GetString(AppStartPerPopupPrefsKey, "");
    try {
        // Parsed into a local map, so appStartCountPerPopup_ is replaced only after the whole text
        // was read.
        std::map<std::string, std::int32_t> counts;
        engine::GetValue(engine::ParseJson(text), counts);
        appStartCountPerPopup_ = std::move(counts);
    } catch (const std::exception&) {
        // Start afresh, keeping what was there for a look later.
        engine::Log::Error("[OVSSDK][Popups] Stored app-start counters unreadable; starting from none");
        appStartCountPerPopup_.clear();
        store.SetString(UnreadableCountersPrefsKey, text);
    }
}

void PopupManager::Save() const
{
    orvani::PreferencesEx::SetObject(AppStartPerPopupPrefsKey, appStartCountPerPopup_);
    orvani::PreferencesEx::Store().Save();
}

void PopupManager::RegisterPopup(std::shared_ptr<Popup> popup)
{
    const auto name = popup->Name();
    const auto same = std::find_if(popups_.begin(), popups_.end(), [&](const auto& p) { return p->Name() == name; });
    // A popup whose name is already registered takes over the old one's place, so the list holds
    // one entry per name.
    if (same != popups_.end())
        *same = std::move(popup);
    else
        popups_.push_back(std::move(popup));
}

void PopupManager::IncrementAppStartCount()
{
    // Counts once per manager, however often it is called.
    if (appStartIncremented_)
        return;
    appStartIncremented_ = true;
    for (const auto& popup : popups_) {
        // Indexing adds a missing counter at 0, even for a popup that does not count this start.
        auto& count = appStartCountPerPopup_[popup->Name()];
        if (popup->IncrementAppStartCount()) {
            ++count;
            popup->LogAppStartIncremented(count);
        } else if (popup->ResetAppStartCount()) {
            count = 0;
        }
    }
    Save();
}

engine::Task<> PopupManager::ShowPopups(std::string source)
{
    const auto order = PopupsTriggerConfigHelper::PopupOrder();
    const auto position = [&](const std::shared_ptr<Popup>& popup) {
        return std::find(order.begin(), order.end(), popup->Name()) - order.begin();
    };
    std::vector<std::shared_ptr<Popup>> due;
    std::vector<std::string> registered;
    for (const auto& popup : popups_) {
        registered.push_back(popup->Name());
        // A popup that the order does not name is left out, whatever its counter says.
        if (std::find(order.begin(), order.end(), popup->Name()) != order.end())
            due.push_back(popup);
    }
    std::stable_sort(due.begin(), due.end(), [&](const auto& a, const auto& b) { return position(a) < position(b); });
    orvani::SDK::Log(fmt::format("[OVSSDK][Popups] ShowPopups(\"{}\")", source));
    orvani::SDK::Log(fmt::format("[OVSSDK][Popups] Registered popups: {}", fmt::join(registered, ", ")));
    orvani::SDK::Log(fmt::format("[OVSSDK][Popups] Popup order: {}", fmt::join(order, ", ")));

    for (const auto& popup : due) {
        const PopupsTriggerConfigHelper::TriggerCondition condition { appStartCountPerPopup_.at(popup->Name()),
            gameStartCount_ };
        const bool show = popup->ShouldShow(condition);
        orvani::SDK::Log(fmt::format("[OVSSDK][Popups] ShouldShow \"{}\" {} -> {}", popup->Name(), condition.ToString(),
            show ? "True" : "False"));
        // Waits for this popup to finish before the next one's condition is built, so popups show
        // one at a time.
        if (show)
            co_await popup->Show(source);
    }
}

void PopupManager::DebugChangeAppStart(std::int32_t value)
{
    // Changes only counters that already exist; the one named IDFA has its own method below.
    for (auto& [name, count] : appStartCountPerPopup_)
        if (name != "IDFA")
            count = value;
    Save();
}

void PopupManager::DebugChangeIdfaAppStart(std::int32_t value)
{
    // Uses find rather than indexing, so a missing counter is not created.
    if (const auto idfa = appStartCountPerPopup_.find("IDFA"); idfa != appStartCountPerPopup_.end())
        idfa->second = value;
    Save();
}

} // namespace lumvale
