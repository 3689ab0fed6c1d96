/*
 * Runs a single step that points at the skip-recharge button and ends when the selected producer
 * stops charging. Start subscribes to completion before it begins or skips the step, so either
 * ending passes through OnCompleted, which drops the listeners and logs the end.
 */
#include "onboarding/ProducerTutorial.h"

#include "board/ActiveRechargeable.h"
#include "board/Item.h"
#include "board/ItemActiveProducerAbility.h"
#include "hud/BoardItemPresenter.h"
#include "hud/TutorialButtons.h"
#include "onboarding/TutorialScreen.h"
#include "platform/core/Log.h"

namespace lumvale {

void ProducerTutorial::Start()
{
    Tutorial::Start();
    // Leaves before subscribing, so a tutorial that is already completed logs no second end.
    if (IsCompleted())
        return;
    completed_ = Completed.Subscribe([this] { OnCompleted(); });
    // There is only step 0 to show; a run entered at another index just completes.
    if (stepIndex_ != 0) {
        Complete();
        return;
    }
    Step();
}

void ProducerTutorial::OnCompleted()
{
    completed_.Reset();
    chargingChanged_.Reset();
    LogFunnelTutorialEvent(std::string(Step1ArgumentValue) + "_end");
}

void ProducerTutorial::Step()
{
    LogFunnelTutorialEvent(std::string(Step1ArgumentValue) + "_start");
    BeginStep();
    TutorialStepData data;
    data.TutorialObjectId = TutorialButtons::ProducerSpeedUp;
    data.TextAnchor = ProducerTutorialTextAnchor;
    data.Text = "This producer is in cooldown. Skip it for free now!";
    auto pointer = std::make_shared<PointTutorialPointer>();
    pointer->TutorialButtonTargetId = TutorialButtons::ProducerSpeedUp;
    pointer->NeedDelay = true;
    data.Pointer = std::move(pointer);
    SetStepData(std::move(data));
    if (auto* screen = Screen())
        screen->ActivateTutorialStep(TutorialButtons::ProducerSpeedUp);
    auto* input = Input();
    if (input)
        input->Lock();
    // Any link of this chain may be missing. No input, nothing selected, no item in the view or a
    // producer of another type all leave producer null.
    auto* view = input ? input->SelectedItem() : nullptr;
    const auto& item = view ? view->PresentedItem() : nullptr;
    auto* producer = item ? dynamic_cast<ItemActiveProducerAbility*>(item->ActiveProducer) : nullptr;
    // Nothing could end the step without the producer; input must not stay locked.
    if (!producer) {
        engine::Log::Warning("Tutorial 'Producer': no selected tap producer; it is completed");
        Complete();
        return;
    }
    // The event reports the start of charging as well. Only its end finishes the step, whatever
    // brought it about.
    chargingChanged_ = producer->Rechargeable().ChargingChanged.Subscribe([this](bool charging) {
        if (charging)
            return;
        if (auto* screen = Screen())
            screen->DeactivateTutorialStep(TutorialButtons::ProducerSpeedUp);
        Complete();
    });
}

} // namespace lumvale
