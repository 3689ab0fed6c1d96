#include "postcards/CutsceneManager.h"

#include "platform/core/Log.h"
#include "postcards/CutsceneScreen.h"
#include "postcards/IStoryFunnel.h"
#include "postcards/StoryAnalytics.h"
#include "progression/CharacterRegistry.h"
#include "progression/ExpertManager.h"
#include "screenkit/INavigation.h"
#include "shell/LocalStoragePrefs.h"

#include <algorithm>
#include <iterator>

namespace lumvale {

namespace {

int Rank(const std::string& triggerType)
{
    const auto& ratings = CutsceneManager::Ratings;
    const auto it = std::find(std::begin(ratings), std::end(ratings), triggerType);
    return it == std::end(ratings) ? -1 : static_cast<int>(it - std::begin(ratings));
}

} // namespace

int CutsceneManager::ConfigComparer(const Record& a, const Record& b)
{
    if (a == b)
        return 0;
    const int rankA = Rank(a->TriggerType);
    const int rankB = Rank(b->TriggerType);
    return rankB > rankA ? 1 : (rankB < rankA ? -1 : 0);
}

CutsceneManager::CutsceneManager(INavigation& navigation, ExpertManager& expertManager,
    CharacterRegistry& characterRegistry, LocalStoragePrefs& prefs, const IStoryFunnel& funnel)
    : navigation_(navigation)
    , expertManager_(expertManager)
    , characterRegistry_(characterRegistry)
    , prefs_(prefs)
    , funnel_(funnel)
    , cutscenes_(&CutsceneManager::ConfigComparer)
{ }

void CutsceneManager::Add(Record config)
{
    if (cutscenes_.Contains(config)) {
        engine::Log::Warning("Attempt to play the same cutscene twice");
        return;
    }
    cutscenes_.Enqueue(config);
    auto& pending = prefs_.Data().PendingCutscenes;
    if (std::find(pending.begin(), pending.end(), config->Id) == pending.end()) {
        pending.push_back(config->Id);
        prefs_.Save();
    }
    if (cutscenes_.Count() == 1)
        ShowCutscene(std::move(config));
}

CutsceneManager::Record CutsceneManager::Peek() const
{
    return cutscenes_.Count() == 0 ? nullptr : cutscenes_.Peek();
}

void CutsceneManager::ShowCutscene(Record config)
{
    CutsceneRequested.Invoke(config);
    if (prefs_.Data().FirstCutsceneShown)
        return;
    if (config->TriggerType != FirstStartTrigger) {
        SetFirstCutsceneShown();
        return;
    }
    firstFlowEnd_ = CutsceneFlowEnded.Subscribe([this] {
        SetFirstCutsceneShown();
        firstFlowEnd_ = {};
    });
    storyanalytics::LogFunnel(config->Id + "_start", funnel_.FunnelTime());
}

void CutsceneManager::SetFirstCutsceneShown()
{
    if (prefs_.Data().FirstCutsceneShown)
        return;
    prefs_.Data().FirstCutsceneShown = true;
    prefs_.Save();
}

void CutsceneManager::InitiateCutscene(Record config)
{
    // Another queued record of this id still waits to be opened, so its id stays pending.
    const bool twinWaits = std::any_of(cutscenes_.Items().begin(), cutscenes_.Items().end(),
        [&](const Record& queued) { return queued != config && queued->Id == config->Id; });
    auto& pending = prefs_.Data().PendingCutscenes;
    if (!twinWaits && std::erase(pending, config->Id) > 0)
        prefs_.Save();

    // Raised first and subscribed as the screen is made, before its load: a screen with nothing to
    // play closes inside the push, and the flow's end must follow its start.
    CutsceneFlowStarted.Invoke();
    // Only the first screen made: its close may open the next cutscene inside this push.
    bool subscribed = false;
    auto pushed = navigation_.ScreenPushed.Subscribe([this, config, &subscribed](UIScreenWithoutIntent* screen) {
        auto* cutscene = dynamic_cast<CutsceneScreen*>(screen);
        if (subscribed || !cutscene)
            return;
        subscribed = true;
        screenClosed_.push_back(cutscene->Closed.Subscribe([this, config] { OnCutsceneScreenClosed(config); }));
    });
    navigation_.Push<CutsceneScreen>(CutsceneScreen::Intent { config }, true);
}

void CutsceneManager::OnCutsceneScreenClosed(const Record& shown)
{
    // A cutscene cleared from the queue while on screen still ends its flow: its characters are
    // met and whoever waits for the flow's end hears of it.
    cutscenes_.Remove(shown);
    TryUnlockCharacters(*shown);
    if (cutscenes_.Count() > 0)
        ShowCutscene(cutscenes_.Peek());
    else
        CutsceneFlowEnded.Invoke();
}

void CutsceneManager::ClearCutsceneQueue()
{
    cutscenes_.Clear();
    CutsceneRequested.Invoke(nullptr);
}

void CutsceneManager::TryUnlockCharacters(const CutsceneConfig& cutscene)
{
    const auto discovered = characterRegistry_.GetDiscoveredCharacters();
    for (const auto& id : cutscene.GetCharacterList()) {
        const auto& experts = expertManager_.Experts();
        const bool isExpert
            = std::any_of(experts.begin(), experts.end(), [&](const auto& expert) { return expert->Id() == id; });
        if (isExpert || std::find(discovered.begin(), discovered.end(), id) != discovered.end())
            continue;
        characterRegistry_.DiscoverCharacter(id, CharacterRegistry::DiscoveryLevel::Full);
        engine::Log::Info("Unlocked new character: " + id);
    }
}

} // namespace lumvale
