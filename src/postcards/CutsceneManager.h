#pragma once

#include "platform/core/Event.h"
#include "postcards/CutsceneRecords.h"
#include "postcards/PriorityQueue.h"

#include <memory>
#include <string_view>
#include <vector>

namespace lumvale {

class CharacterRegistry;
class ExpertManager;
class INavigation;
class IStoryFunnel;
class LocalStoragePrefs;

// The queued cutscenes, ordered by the kind of event that queued them. The head is requested; the
// lobby opens it when it is on top; its close requests the next. Records are told apart by
// identity, so the same cutscene object is queued once at a time. The ids of queued cutscenes not
// yet opened outlive the run in the device-local preferences.
class CutsceneManager {
public:
    using Record = std::shared_ptr<const CutsceneConfig>;

    static constexpr std::string_view Ratings[]
        = { "postcard_unlocked", "expert_unlocked", "order_completed", "first_start" };
    static constexpr std::string_view FirstStartTrigger = "first_start";

    // Above 0 when b ranks higher than a, so b moves ahead of a.
    static int ConfigComparer(const Record& a, const Record& b);

    CutsceneManager(INavigation& navigation, ExpertManager& expertManager, CharacterRegistry& characterRegistry,
        LocalStoragePrefs& prefs, const IStoryFunnel& funnel);
    CutsceneManager(const CutsceneManager&) = delete;
    CutsceneManager& operator=(const CutsceneManager&) = delete;

    // The cutscene to show next; null after the queue was cleared.
    engine::Event<Record> CutsceneRequested;
    // A cutscene screen was opened.
    engine::Event<> CutsceneFlowStarted;
    // The last queued cutscene has closed.
    engine::Event<> CutsceneFlowEnded;

    void Add(Record config);
    // The head; null when the queue is empty.
    Record Peek() const;
    // Opens the cutscene screen for a requested cutscene.
    void InitiateCutscene(Record config);
    // Empties the queue; the pending ids stay for the next start.
    void ClearCutsceneQueue();
    void ShowCutscene(Record config);
    // Fully discovers the characters a shown cutscene had on screen, experts aside.
    void TryUnlockCharacters(const CutsceneConfig& cutscene);

    const std::vector<Record>& Queued() const { return cutscenes_.Items(); }

private:
    void OnCutsceneScreenClosed(const Record& shown);
    void SetFirstCutsceneShown();

    INavigation& navigation_;
    ExpertManager& expertManager_;
    CharacterRegistry& characterRegistry_;
    LocalStoragePrefs& prefs_;
    const IStoryFunnel& funnel_;
    PriorityQueue<Record> cutscenes_;
    // One per opened screen; a closed screen's is inert.
    std::vector<engine::Subscription> screenClosed_;
    engine::Subscription firstFlowEnd_;
};

} // namespace lumvale
