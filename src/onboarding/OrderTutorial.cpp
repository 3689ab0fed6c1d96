/*
 * Plays seven steps in a chain, each starting the next from the listener that sees it done.
 * Construction waits a frame and then watches the screens, raising ready for a loaded game screen;
 * Start ends that watch and enters at stepIndex_. Five steps share MergeStep, the fourth sets up
 * the producer and the last waits for the order. A step that finds the board unfit goes through
 * Abandon, which completes the tutorial, so the merge steps check IsCompleted before they log a
 * start.
 */
#include "onboarding/OrderTutorial.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemAbilityData.h"
#include "board/ItemTutorialProducerAbility.h"
#include "hud/ScreenHUD.h"
#include "hud/TutorialButtons.h"
#include "onboarding/TutorialScreen.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/INavigation.h"

namespace lumvale {

namespace {

std::string CellText(Cell cell)
{
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// Takes the method to call as a pointer and runs it a frame later, so that Init, which can raise
// the ready event at once, does not run inside the constructor.
engine::Task<> WatchNextFrame(OrderTutorial* self, void (OrderTutorial::*begin)(), engine::CancellationToken token)
{
    co_await engine::NextFrame(token);
    (self->*begin)();
}

} // namespace

const std::vector<std::string>& OrderTutorial::ProduceItemIds()
{
    // Step 4 hands this whole list to the producer, but waits only for as many charges as
    // ProducePositions has cells, which is two.
    static const std::vector<std::string> ids { "tools_1", "tools_1", "tools_1", "cleaning_supplies_1", "tools_1",
        "tools_1" };
    return ids;
}

const std::vector<Cell>& OrderTutorial::ProducePositions()
{
    static const std::vector<Cell> cells { { 3, 3 }, { 3, 4 } };
    return cells;
}

OrderTutorial::OrderTutorial(TutorialServices services)
    : Tutorial(std::move(services))
{
    // Subscribed at construction and not in Start, so an ending before the run also stops the
    // watch. An abandoned step loses its listeners the same way.
    completed_ = Completed.Subscribe([this] {
        StopWatching();
        cellUpdated_.Reset();
        produced_.Reset();
        orderCompleted_.Reset();
    });
    watching_ = true;
    Tasks().Run(WatchNextFrame(this, &OrderTutorial::Init, Tasks().Token()));
}

void OrderTutorial::Init()
{
    // Start or completion can come within the frame waited; subscribing then would revive a watch
    // that has been stopped.
    if (!watching_)
        return;
    auto& navigation = services.navigation;
    screenPushed_ = navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenShown(s); });
    screenResumed_ = navigation.ScreenResumed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenShown(s); });
    // The screen already on top was shown before these listeners existed, so it is handled by
    // hand.
    const auto& stack = navigation.Stack();
    if (!stack.empty() && stack.back())
        OnScreenShown(stack.back().Get());
}

void OrderTutorial::OnScreenShown(UIScreenWithoutIntent* screen)
{
    // Dropped for every screen shown, so a game screen that finishes loading after another has
    // covered it cannot announce ready.
    gameScreenLoaded_.Reset();
    auto* game = dynamic_cast<ScreenHUD*>(screen);
    if (!game) {
        RaiseReadyToStartEvent(false);
        return;
    }
    // A game screen shown again after a screen above it closed has loaded already.
    if (game->IsLoaded()) {
        RaiseReadyToStartEvent(true);
        return;
    }
    gameScreenLoaded_ = game->Loaded.Subscribe([this] {
        gameScreenLoaded_.Reset();
        RaiseReadyToStartEvent(true);
    });
}

void OrderTutorial::StopWatching()
{
    watching_ = false;
    screenPushed_.Reset();
    screenResumed_.Reset();
    gameScreenLoaded_.Reset();
}

void OrderTutorial::Start()
{
    StopWatching();
    Tutorial::Start();
    if (!IsCompleted())
        ResolveCurrentStep();
}

void OrderTutorial::ResolveCurrentStep()
{
    PrepareStep();
    // Index 0 runs Step1 and index 5 runs Step6. Index 6 falls to the default, because PrepareStep
    // has already scheduled Step7 for it.
    switch (stepIndex_) {
    case 0:
        Step1();
        break;
    case 1:
        Step2();
        break;
    case 2:
        Step3();
        break;
    case 3:
        Step4();
        break;
    case 4:
        Step5();
        break;
    case 5:
        Step6();
        break;
    default:
        break;
    }
}

void OrderTutorial::PrepareStep()
{
    if (stepIndex_ != 6)
        return;
    // The ribbon animates in first; the board waits locked meanwhile.
    if (auto* input = Input())
        input->Lock();
    // This serves a run entered at index 6. When Step6 finishes its merge it calls Step7 directly,
    // without this wait.
    WaitStep(Step7WaitingRibbonAnimationTime, [this] { Step7(); });
}

void OrderTutorial::LogStart(std::size_t step)
{
    // The index counts from zero and must stay below 7, the size of the table: 0 logs
    // "merge_1a_start" and 6 logs "merge_2b_start".
    LogFunnelTutorialEvent(std::string(StepArgumentValues[step]) + "_start");
}

void OrderTutorial::LogEnd(std::size_t step)
{
    LogFunnelTutorialEvent(std::string(StepArgumentValues[step]) + "_end");
}

// The caller must return right after this, or it would go on setting up a step of a completed
// tutorial.
void OrderTutorial::Abandon(const std::string& why)
{
    engine::Log::Error("Tutorial 'Order' step " + std::to_string(stepIndex_) + ": " + why + "; it is completed");
    Complete();
}

void OrderTutorial::MergeStep(
    std::optional<std::string> text, Cell from, Cell to, float anchor, void (OrderTutorial::*next)())
{
    BeginStep();
    TutorialStepData data;
    data.Text = std::move(text);
    data.TextAnchor = anchor;
    auto pointer = std::make_shared<MergeTutorialPointer>();
    pointer->FromCell = from;
    pointer->ToCell = to;
    data.Pointer = std::move(pointer);
    SetStepData(std::move(data));
    auto& board = services.boardLogic;
    const auto& source = board.Item(from);
    const auto& target = board.Item(to);
    // Restricting the board to a merge it cannot make would leave the player stuck.
    if (!source || !target || !source->CanMerge(*target)) {
        Abandon("the items on " + CellText(from) + " and " + CellText(to) + " cannot merge");
        return;
    }
    // The target cell can change for other reasons, or with no cause given. Only an item that came
    // from a merge ends the step.
    cellUpdated_ = board.OnUpdate(to).Subscribe([this, next](const BoardLogic::ItemPtr&, const Item::Event* cause) {
        if (!dynamic_cast<const Item::SpawnedFromMerge*>(cause))
            return;
        // Released before the next step runs, because that step may store its own listener in the
        // same field and a later reset would remove it. The restrictions are cleared first for the
        // same reason: the next step sets its own.
        cellUpdated_.Reset();
        if (auto* input = Input())
            input->ClearRestrictions();
        (this->*next)();
    });
    if (auto* input = Input()) {
        input->SelectItemSlot(from);
        input->AllowDragOnly(from, to);
    }
}

void OrderTutorial::Step1()
{
    MergeStep("We can merge identical items", Step1FromPos, Step1ToPos, Step1TextAnchorPosition, &OrderTutorial::Step2);
    if (!IsCompleted())
        LogStart(0);
}

void OrderTutorial::Step2()
{
    LogEnd(0);
    // Each merge starts where the last one landed: (3, 4) went onto (3, 3), this one drags (3, 3)
    // onto (3, 5), and step 3 drags that onto (4, 5), where step 4 looks for its item. Changing
    // one of these cells means changing its neighbours in the chain.
    MergeStep("Now let's merge these", Step1ToPos, Step2ToPos, Step2TextAnchorPosition, &OrderTutorial::Step3);
    if (!IsCompleted())
        LogStart(1);
}

void OrderTutorial::Step3()
{
    LogEnd(1);
    MergeStep(std::nullopt, Step2ToPos, Step3ToPos, 0, &OrderTutorial::Step4);
    if (!IsCompleted())
        LogStart(2);
}

// Null stands both for an empty cell and for an item without the tutorial producer, so callers
// need only one check.
ItemTutorialProducerAbility* OrderTutorial::TutorialProducerAt(Cell cell) const
{
    const auto& item = services.boardLogic.Item(cell);
    return item ? dynamic_cast<ItemTutorialProducerAbility*>(item->TutorialProducer) : nullptr;
}

void OrderTutorial::Step4()
{
    LogEnd(2);
    BeginStep();
    TutorialStepData data;
    data.Text = "This item is glowing. Tap it to make new items!";
    data.TextAnchor = Step4TextAnchorPosition;
    auto pointer = std::make_shared<TapTutorialPointer>();
    pointer->Cell = Step3ToPos;
    data.Pointer = std::move(pointer);
    SetStepData(std::move(data));
    const auto& item = services.boardLogic.Item(Step3ToPos);
    if (!item) {
        Abandon("there is no item on " + CellText(Step3ToPos) + " to tap");
        return;
    }
    // Added only when missing, so entering this step again does not put a second one on the item.
    if (!item->TutorialProducer)
        item->AddAbilityOnTheTop(ItemAbilityData::TutorialProducerType);
    // Looked up afresh, since the ability just asked for may not be there or may not be of the
    // expected type.
    auto* producer = TutorialProducerAt(Step3ToPos);
    if (!producer) {
        Abandon("the item on " + CellText(Step3ToPos) + " cannot take the tutorial producer");
        return;
    }
    producer->ProduceItemIds() = ProduceItemIds();
    producer->ProducePositions() = ProducePositions();
    if (auto* input = Input()) {
        input->SelectItemSlot(Step3ToPos);
        input->AllowTapOnly(Step3ToPos);
    }
    produced_ = producer->Produced.Subscribe([this, producer] {
        // With two positions, the step goes on while SpentCharges is 1 and ends when it reaches 2.
        if (static_cast<std::size_t>(producer->TypedData().SpentCharges) != ProducePositions().size())
            return;
        // This step's listener ends with it.
        produced_.Reset();
        // Logged here and not in Step5, which is why Step5 has no LogEnd at its top as the other
        // later steps do.
        LogEnd(3);
        if (auto* input = Input())
            input->ClearRestrictions();
        Step5();
    });
    LogStart(3);
}

void OrderTutorial::Step5()
{
    // What the producer spawns from here on may be sold.
    if (auto* producer = TutorialProducerAt(Step3ToPos))
        producer->TypedData().ProduceUnsellable = false;
    // The cells are the two the producer was given: the item on (3, 3) is dragged onto (3, 4), and
    // step 6 takes the result on to (4, 4).
    MergeStep(std::nullopt, ProducePositions()[0], ProducePositions()[1], 0, &OrderTutorial::Step6);
    if (!IsCompleted())
        LogStart(4);
}

void OrderTutorial::Step6()
{
    LogEnd(4);
    MergeStep(std::nullopt, ProducePositions()[1], Step6ToPos, 0, &OrderTutorial::Step7);
    if (!IsCompleted())
        LogStart(5);
}

void OrderTutorial::Step7()
{
    LogEnd(5);
    BeginStep();
    if (auto* input = Input())
        input->Lock();
    TutorialStepData data;
    data.Text = "Now we can complete this order. Push the \"Go\" button!";
    data.TextAnchor = Step7TextAnchorPosition;
    data.TutorialObjectId = TutorialButtons::StoryOrderRibbon;
    auto pointer = std::make_shared<PointTutorialPointer>();
    pointer->TutorialButtonTargetId = TutorialButtons::StoryOrderRibbon;
    pointer->NeedDelay = true;
    data.Pointer = std::move(pointer);
    SetStepData(std::move(data));
    if (auto* screen = Screen())
        screen->ActivateTutorialStep(TutorialButtons::StoryOrderRibbon);
    // The order passed in is not examined: whichever order the model reports as completed ends the
    // lesson.
    orderCompleted_ = services.album.OrderCompletedInModel.Subscribe([this](Order&) {
        orderCompleted_.Reset();
        LogEnd(6);
        if (auto* screen = Screen())
            screen->DeactivateTutorialStep(TutorialButtons::StoryOrderRibbon);
        Complete();
    });
    LogStart(6);
}

} // namespace lumvale
