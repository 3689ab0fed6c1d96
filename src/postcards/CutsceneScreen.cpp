/*
 * Runs one cutscene from its first stage to its close. Loading takes the config from the intent
 * and shows stage 0; each tap then either finishes the typed text, moves to the next stage or, on
 * the last one, logs the end and closes. Skipping logs and closes from whichever stage is current.
 * Portrait presenters are kept between dialogue stages and matched by character id, so a character
 * who stays is updated rather than spawned again. Initialize has to come before loading, since
 * each stage reaches the scene through the services.
 */
#include "postcards/CutsceneScreen.h"

#include "hud/TypewriterEffect.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "postcards/IPostcardForeground.h"
#include "postcards/IStoryFunnel.h"
#include "postcards/StoryAnalytics.h"
#include "progression/CharacterCollectionConfig.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/ScreenObject.h"
#include "shell/FunnelAttributesManager.h"
#include "shell/LocalizationHelper.h"
#include "shell/LumvaleAnalyticEvents.h"

#include <algorithm>
#include <string>

namespace lumvale {

namespace {

using Events = LumvaleAnalyticEvents;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, or the loop would not end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

void CutsceneScreen::Initialize(const Services& services)
{
    // Only the address is kept, so the services must outlive the screen.
    services_ = &services;
}

void CutsceneScreen::OnScreenLoading()
{
    // The intent member, which the intent type's name hides here.
    const auto& intent = UIScreen<CutsceneScreenIntent>::Intent;
    cutsceneConfig_ = intent ? intent->Config : nullptr;
    // The opening tag that stands in for <b> in dialogue text. It finds its style by the
    // material's name.
    boldTextMaterialTag_ = "<material=\"" + (boldTextMaterial ? boldTextMaterial->Name() : std::string()) + "\">";
    skipCutsceneButton->SetActive(false);
    leftNameTagContainer->SetActive(false);
    rightNameTagContainer->SetActive(false);
    // Nothing to play: the queue moves on at once.
    if (!cutsceneConfig_ || cutsceneConfig_->Stages.empty()) {
        // Leaves before NextStage, which reads a stage without checking that there is one. The
        // click handlers repeat the test for the same reason.
        Close();
        return;
    }
    // The index starts at -1, so this first step shows stage 0.
    NextStage();
    storyanalytics::LogCutsceneShown(Events::CutsceneStartScreen, Config().Id);
}

bool CutsceneScreen::IsLastStage() const
{
    // With three stages, index 2 is the last. The size is cast before the subtraction to keep the
    // arithmetic signed.
    return stageIndex_ >= static_cast<std::int32_t>(Config().Stages.size()) - 1;
}

void CutsceneScreen::NextStage()
{
    // Callers make sure that a further stage exists; the index is not checked here.
    ++stageIndex_;
    const auto& stage = Config().Stages[static_cast<std::size_t>(stageIndex_)];
    std::optional<std::string> background;
    if (!stage.BackgroundId.empty()) {
        const auto& backgrounds = services_->characterCollection.Backgrounds();
        const auto it = std::find_if(backgrounds.begin(), backgrounds.end(),
            [&](const BackgroundVisualConfig& entry) { return entry.Id == stage.BackgroundId; });
        if (it != backgrounds.end())
            background = it->Sprite;
    }
    // Set for every stage, even without a picture, so that the previous stage's background does
    // not linger.
    services_->foreground.SetPostcardForeground(background);
    if (stage.Type == CutsceneStageConfig::TypePhrase)
        SetupDialogStage(stage);
    else if (stage.Type == CutsceneStageConfig::TypeTimePass)
        SetupTimePassStage(stage);
}

void CutsceneScreen::SetupDialogStage(const CutsceneStageConfig& stage)
{
    dialogContent->SetActive(true);
    timePassContent->SetActive(false);
    for (const auto& character : stage.Characters) {
        auto& parent = character.Side == CharacterSide::Left ? *leftCharacterContainer : *rightCharacterContainer;
        // Presenters are matched by character id alone, so one whose character changes sides is
        // handed the other container instead of being replaced.
        const auto it = std::find_if(characterPresenters_.begin(), characterPresenters_.end(),
            [&](const CutsceneCharacterPresenter* p) { return p->CharacterId == character.Id; });
        if (it != characterPresenters_.end()) {
            (*it)->OnUpdate(character, parent);
        } else {
            auto& presenter = services_->characterPresenterFactory.Create(parent);
            presenter.OnSpawn(character, parent);
            characterPresenters_.push_back(&presenter);
        }
    }
    // Going from A, B to B, C updates B, creates C and despawns A here. The despawn happens inside
    // the predicate, which runs once for each presenter before its pointer is dropped.
    std::erase_if(characterPresenters_, [&](CutsceneCharacterPresenter* presenter) {
        const bool listed = std::any_of(stage.Characters.begin(), stage.Characters.end(),
            [&](const CutsceneCharacterConfig& c) { return c.Id == presenter->CharacterId; });
        if (!listed)
            presenter->OnDespawn();
        return !listed;
    });

    // Both tags go off first, so the last stage's speaker does not remain. Speakers on opposite
    // sides then show both tags; of two on the same side, the later one's name stays.
    leftNameTagContainer->SetActive(false);
    rightNameTagContainer->SetActive(false);
    for (const auto& character : stage.Characters) {
        if (!character.IsSpeaking)
            continue;
        const bool left = character.Side == CharacterSide::Left;
        (left ? leftNameTagContainer : rightNameTagContainer)->SetActive(true);
        (left ? leftNameTagText : rightNameTagText)->SetText(LocalizationHelper::GetCharacterName(character.Id));
    }

    // A copy, because the config is shared and const.
    auto text = stage.Text;
    ReplaceAll(text, "<b>", boldTextMaterialTag_);
    ReplaceAll(text, "</b>", "</material>");
    dialogTypewriter->SetText(text, true);
}

void CutsceneScreen::SetupTimePassStage(const CutsceneStageConfig& stage)
{
    timePassContent->SetActive(true);
    dialogContent->SetActive(false);
    timePassLabel->SetText(stage.Text);
}

bool CutsceneScreen::IsAnimationInProgress() const
{
    return dialogTypewriter->IsWriting();
}

void CutsceneScreen::FastForwardAnimation()
{
    dialogTypewriter->FastForward();
}

void CutsceneScreen::OnNextClick()
{
    if (!cutsceneConfig_ || cutsceneConfig_->Stages.empty())
        return;
    // The first tap only completes the running text; it takes another one to advance or close.
    if (IsAnimationInProgress()) {
        FastForwardAnimation();
        return;
    }
    if (!IsLastStage()) {
        NextStage();
        return;
    }
    // Both reports read the config and go out before Close raises Closed.
    LogCutsceneEnd("", "complete");
    if (IsFunnelCutscene())
        LogFunnelCutsceneCompletion({ { Events::PayloadTypeValue, "complete" }, { Events::PayloadDetailsValue, "" } });
    Close();
}

void CutsceneScreen::OnFastForwardClick()
{
    if (!cutsceneConfig_ || cutsceneConfig_->Stages.empty())
        return;
    // Shown from the first use on; nothing in the stage changes hides it again.
    skipCutsceneButton->SetActive(true);
    // Read before the tap, which may close the screen and move the queue on.
    const auto id = Config().Id;
    OnNextClick();
    storyanalytics::LogCutsceneInteraction(Events::FastForwardCutsceneAction, id);
}

void CutsceneScreen::OnSkipCutsceneClick()
{
    if (!cutsceneConfig_ || cutsceneConfig_->Stages.empty())
        return;
    // Logged before the close, which moves the queue on to the next cutscene's events.
    const auto stageNumber = std::to_string(stageIndex_ + 1);
    storyanalytics::LogCutsceneInteraction(Events::SkipCutsceneAction, Config().Id);
    LogCutsceneEnd(stageNumber, "skip");
    if (IsFunnelCutscene()) {
        // A skip on the last stage counts as complete for the funnel, although the end event above
        // still says "skip".
        if (IsLastStage())
            LogFunnelCutsceneCompletion(
                { { Events::PayloadTypeValue, "complete" }, { Events::PayloadDetailsValue, "" } });
        else
            LogFunnelCutsceneCompletion(
                { { Events::PayloadTypeValue, "skip" }, { Events::PayloadDetailsValue, stageNumber } });
    }
    Close();
}

void CutsceneScreen::LogCutsceneEnd(const std::string& details, const std::string& type)
{
    storyanalytics::LogCutsceneShown(Events::CutsceneEndScreen, Config().Id, &details, &type);
}

bool CutsceneScreen::IsFunnelCutscene()
{
    // Counts of 0 to 2 qualify; from 3 on, only first-start cutscenes do.
    return services_->funnelAttributesManager.GetAttribute(CutsceneStartFunnelCount) < cutscenesFunnelTrackingNumber
        || Config().TriggerType == "first_start";
}

void CutsceneScreen::LogFunnelCutsceneCompletion(const std::map<std::string, std::string>& payload)
{
    // The step's name ends in "_complete" for skips too; the payload tells the two apart.
    storyanalytics::LogFunnel(Config().Id + "_complete", services_->funnel.FunnelTime(), payload);
}

void CutsceneScreen::OnClose()
{
    // Cleared before Closed is raised, because a listener may start the next cutscene, whose own
    // background must not be wiped.
    services_->foreground.SetPostcardForeground(std::nullopt);
    Closed.Invoke();
}

} // namespace lumvale
