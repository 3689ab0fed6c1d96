#pragma once

#include "platform/core/Task.h"
#include "screenkit/Popup.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lumvale {

// The start-up popups of the process: registered by name, each counting the app starts on which
// it was eligible (kept in the device preferences), shown one after another in the remote order
// when their own rule and the remote triggers allow.
class PopupManager {
public:
    static constexpr const char* AppStartPerPopupPrefsKey = "OVS_PopupManager_AppStartCount";
    // Where a stored counter text that does not read is kept aside.
    static constexpr const char* UnreadableCountersPrefsKey = "OVS_PopupManager_AppStartCount_Unreadable";

    // Reads the stored counters.
    PopupManager();
    // The process's manager, made on first use.
    static PopupManager& Instance();
    // Drops the process's manager, so the next use reads the stored counters afresh, as a new
    // process would (a test's game is a process of its own).
    static void ResetInstance();

    // A popup with the same name replaces the earlier one in its place.
    void RegisterPopup(std::shared_ptr<Popup> popup);
    // Advances or resets every registered popup's counter and saves them; once per process.
    void IncrementAppStartCount();
    void IncrementGameStartCount() { ++gameStartCount_; }
    // Shows the due popups in the remote order, each finished before the next is asked. A popup
    // without a counter (no IncrementAppStartCount yet) ends the sequence with std::out_of_range.
    engine::Task<> ShowPopups(std::string source);

    const std::map<std::string, std::int32_t>& AppStartCounts() const { return appStartCountPerPopup_; }
    std::int32_t GameStartCount() const { return gameStartCount_; }

    // Debug menu: every stored counter except "IDFA"; the "IDFA" counter when present; the game starts.
    void DebugChangeAppStart(std::int32_t value);
    void DebugChangeIdfaAppStart(std::int32_t value);
    void DebugChangeGameStartCounter(std::int32_t value) { gameStartCount_ = value; }

private:
    void Init();
    void Save() const;

    std::vector<std::shared_ptr<Popup>> popups_;
    std::map<std::string, std::int32_t> appStartCountPerPopup_;
    bool appStartIncremented_ = false;
    std::int32_t gameStartCount_ = 0;
};

} // namespace lumvale
