/*
 * Teaches the inventory in four parts: drag an item in, open the inventory, take the same item
 * out, close the screen. Before the start, screen and unlock events raise or withdraw readiness;
 * Start() drops those subscriptions and enters at the stored step. From then on each part
 * subscribes to the one event that ends it, and its handler drops that subscription and calls the
 * next part. item_ and inventoryScreen_ carry the chosen item and the opened screen between the
 * parts. When something a part needs is absent, Abandon() completes the tutorial instead of
 * leaving the player stuck in it.
 */
#include "onboarding/InventoryTutorial.h"

#include "board/BoardLogic.h"
#include "board/Inventory.h"
#include "board/Item.h"
#include "board/PlayerModel.h"
#include "board/PlayerSave.h"
#include "hud/ScreenHUD.h"
#include "hud/ScreenInventory.h"
#include "hud/TutorialButtons.h"
#include "onboarding/TutorialScreen.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "screenkit/INavigation.h"

namespace lumvale {

namespace {

std::shared_ptr<PointTutorialPointer> Hand(const char* id, bool needDelay)
{
    auto pointer = std::make_shared<PointTutorialPointer>();
    pointer->TutorialButtonTargetId = id;
    pointer->NeedDelay = needDelay;
    return pointer;
}

} // namespace

InventoryTutorial::InventoryTutorial(TutorialServices services)
    : Tutorial(std::move(services))
{
    SetWaitForTutorialStartParams();
}

void InventoryTutorial::SetWaitForTutorialStartParams()
{
    auto& navigation = services.navigation;
    screenPushed_ = navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenChanged(s); });
    screenResumed_ = navigation.ScreenResumed.Subscribe([this](UIScreenWithoutIntent* s) { OnScreenResumed(s); });
    featureUnlocked_ = services.playerModel.GatedFeatureUnlocked.Subscribe(
        [this](const std::string& feature) { OnGatedFeatureUnlocked(feature); });
}

// Includes the pending Loaded subscription, so a game screen that finishes loading after the start
// can't raise readiness again.
void InventoryTutorial::ClearWaitForTutorialStartParams()
{
    screenPushed_.Reset();
    screenResumed_.Reset();
    featureUnlocked_.Reset();
    gameScreenLoaded_.Reset();
}

// Nothing is raised while the inventory is locked. After that, a pushed game screen makes the
// tutorial ready only once it has loaded, and any other screen withdraws it.
void InventoryTutorial::OnScreenChanged(UIScreenWithoutIntent* screen)
{
    if (!services.playerModel.IsGatedFeatureUnlocked(GatedFeature::Inventory))
        return;
    // Dropped before the screen is examined, so an earlier game screen's Loaded event can't raise
    // readiness for a screen now covered by another.
    gameScreenLoaded_.Reset();
    auto* game = dynamic_cast<ScreenHUD*>(screen);
    if (!game) {
        RaiseReadyToStartEvent(false);
        return;
    }
    gameScreenLoaded_ = game->Loaded.Subscribe([this] {
        gameScreenLoaded_.Reset();
        RaiseReadyToStartEvent(true);
    });
}

// A resumed game screen counts as ready at once, without waiting for Loaded as a pushed one does.
void InventoryTutorial::OnScreenResumed(UIScreenWithoutIntent* screen)
{
    if (services.playerModel.IsGatedFeatureUnlocked(GatedFeature::Inventory) && dynamic_cast<ScreenHUD*>(screen))
        RaiseReadyToStartEvent(true);
}

// At the moment of the unlock the tutorial is ready only if the board is full with nothing to
// merge, the case where the inventory is needed right away. With room left, the start is left to a
// later push or resume of the game screen. A tutorial screen on top counts as being on the board
// too.
void InventoryTutorial::OnGatedFeatureUnlocked(const std::string& feature)
{
    const auto& stack = services.navigation.Stack();
    auto* top = stack.empty() ? nullptr : stack.back().Get();
    const bool onBoard = dynamic_cast<ScreenHUD*>(top) || dynamic_cast<TutorialScreen*>(top);
    RaiseReadyToStartEvent(
        feature == GatedFeature::Inventory && onBoard && services.boardLogic.IsFullAndNothingToMerge());
}

void InventoryTutorial::Start()
{
    ClearWaitForTutorialStartParams();
    Tutorial::Start();
    // The base start may already have completed the tutorial; no step is entered then.
    if (IsCompleted())
        return;
    completed_ = Completed.Subscribe([this] { OnTutorialCompleted(); });
    ResolveCurrentStep();
}

// Completion can come from any part through Abandon(), so every step subscription is dropped here,
// whichever was active. Otherwise a later inventory event could still advance a finished tutorial.
void InventoryTutorial::OnTutorialCompleted()
{
    completed_.Reset();
    itemPutIn_.Reset();
    stepPushes_.Reset();
    itemTakenOut_.Reset();
    inventoryClosed_.Reset();
    LogEnd(Step4ArgumentValue);
}

// Matters only when the tutorial enters at index 1, in a run where step 1 did not choose an item.
// The first stored item then takes that role and gets the id that step 3 points at.
void InventoryTutorial::PrepareStep()
{
    if (stepIndex_ != 1)
        return;
    if (!services.inventory || services.inventory->Items().empty()) {
        Abandon("the inventory is empty");
        return;
    }
    item_ = services.inventory->Items().front();
    item_->TutorialId = TutorialButtons::InventoryItem;
}

void InventoryTutorial::ResolveCurrentStep()
{
    PrepareStep();
    // PrepareStep() completes the tutorial when the inventory is empty, and no step may begin
    // after that.
    if (IsCompleted())
        return;
    if (stepIndex_ == 0)
        StartStep1();
    else if (stepIndex_ == 1)
        StartStep2();
    else
        Complete();
}

void InventoryTutorial::LogStart(const char* prefix)
{
    LogFunnelTutorialEvent(std::string(prefix) + "_start");
}

void InventoryTutorial::LogEnd(const char* prefix)
{
    LogFunnelTutorialEvent(std::string(prefix) + "_end");
}

// Logs the reason with the current step index, then completes. Callers return straight after it,
// since the step's remaining set-up must not run.
void InventoryTutorial::Abandon(const std::string& why)
{
    engine::Log::Warning("Tutorial 'Inventory' step " + std::to_string(stepIndex_) + ": " + why + "; it is completed");
    Complete();
}

void InventoryTutorial::Activate(const char* id)
{
    if (auto* screen = Screen())
        screen->ActivateTutorialStep(id);
}

void InventoryTutorial::Deactivate(const char* id)
{
    if (auto* screen = Screen())
        screen->DeactivateTutorialStep(id);
}

// Picks a movable item, points from its cell to the inventory button and limits dragging to that
// move. The checks come before any overlay or input change, so abandoning here leaves the input
// untouched by this step.
void InventoryTutorial::StartStep1()
{
    LogStart(Step1ArgumentValue);
    BeginStep();
    const auto available = services.boardLogic.GetFirstAvailableItem();
    auto* input = Input();
    if (!available || !services.inventory || !input) {
        Abandon(available ? "there is no game screen or inventory" : "there is no movable plain item on the board");
        return;
    }
    item_ = available->item;
    const auto cell = available->cell;
    item_->TutorialId = TutorialButtons::InventoryItem;
    TutorialStepData data;
    data.Text = "You've unlocked the inventory! Drag an item to the icon to store it.";
    // On a board 9 cells high the limit is 9 - 2 = 7, so an item at y = 7 or 8 moves the text
    // anchor to 0.2, while one at y = 6 leaves it at 0.
    const bool bottomRows
        = static_cast<float>(cell.y) >= static_cast<float>(services.boardLogic.BoardSize().y) - BottomLinesItemCheck;
    data.TextAnchor = bottomRows ? BottomItemTextAnchor : 0;
    auto pointer = std::make_shared<DragFromCellToButtonTutorialPointer>();
    pointer->FromCell = cell;
    pointer->TutorialButtonTargetId = TutorialButtons::Inventory;
    pointer->NeedDelay = true;
    data.Pointer = std::move(pointer);
    SetStepData(std::move(data));
    Activate(TutorialButtons::Inventory);
    input->SelectItemSlot(cell);
    input->AllowDragToInventoryOnly(cell);
    itemPutIn_ = services.inventory->ItemPutIn.Subscribe([this](const std::shared_ptr<Item>& stored) {
        // Compares pointers, so only the very item chosen above ends the step, not another of the
        // same kind.
        if (stored != item_)
            return;
        LogEnd(Step1ArgumentValue);
        Deactivate(TutorialButtons::Inventory);
        itemPutIn_.Reset();
        StartStep2();
    });
}

// Reached from step 1's handler or directly when the tutorial enters at index 1. It relies on
// item_ being set by either path, since steps 3 and 4 follow from here without choosing an item.
void InventoryTutorial::StartStep2()
{
    LogStart(Step2ArgumentValue);
    BeginStep();
    TutorialStepData data;
    data.TutorialObjectId = TutorialButtons::InventoryButton;
    data.Text = "Tap the icon to open the inventory.";
    data.Pointer = Hand(TutorialButtons::InventoryButton, true);
    SetStepData(std::move(data));
    Activate(TutorialButtons::InventoryButton);
    if (auto* input = Input())
        input->Lock();
    stepPushes_ = services.navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* pushed) {
        auto* inventory = dynamic_cast<ScreenInventory*>(pushed);
        // Pushes of other screens are ignored and the subscription stays in place.
        if (!inventory)
            return;
        stepPushes_.Reset();
        // The lambda captures nothing and takes its values as parameters: a coroutine keeps its
        // parameters in its own frame, while captures would die with this temporary lambda at the
        // first suspension.
        Tasks().Run([](InventoryTutorial* self, engine::Handle<ScreenInventory> screen,
                        engine::CancellationToken token) -> engine::Task<> {
            co_await engine::NextFrame(token);
            self->LogEnd(Step2ArgumentValue);
            self->inventoryScreen_ = screen;
            // The screen may have been destroyed during the awaited frame, so it is reached
            // through the handle. Step 3 makes its own check and abandons if it is gone.
            if (auto* live = screen.Get())
                live->SetTutorialText(InventoryBottomText);
            self->Deactivate(TutorialButtons::InventoryButton);
            self->StartStep3();
        }(this, inventory, Tasks().Token()));
    });
}

// Doesn't call BeginStep(), unlike steps 1 and 2, so parts three and four run under the index of
// step 2.
void InventoryTutorial::StartStep3()
{
    LogStart(Step3ArgumentValue);
    // From here a run that ends never shows the lesson again.
    services.playerModel.CompleteTutorial(Type());
    TutorialStepData data;
    data.TutorialObjectId = TutorialButtons::InventoryItem;
    data.Text = "Tap an item to return it to the grid.";
    data.TextAnchor = Step3TextAnchor;
    data.Pointer = Hand(TutorialButtons::InventoryItem, true);
    SetStepData(std::move(data));
    Activate(TutorialButtons::InventoryItem);
    if (!services.inventory || !inventoryScreen_) {
        Abandon("the inventory screen is gone");
        return;
    }
    itemTakenOut_ = services.inventory->ItemTakenOut.Subscribe([this](const std::shared_ptr<Item>& taken) {
        // Taking out some other item doesn't end the step; the player has to return the one marked
        // with the tutorial id.
        if (taken != item_)
            return;
        LogEnd(Step3ArgumentValue);
        itemTakenOut_.Reset();
        Deactivate(TutorialButtons::InventoryItem);
        StartStep4();
    });
}

// The last part has a pointer but no text. Closing the screen completes the tutorial, and
// OnTutorialCompleted() logs this part's end, so the handler below does not.
void InventoryTutorial::StartStep4()
{
    LogStart(Step4ArgumentValue);
    TutorialStepData data;
    data.TutorialObjectId = TutorialButtons::InventoryQuit;
    data.Pointer = Hand(TutorialButtons::InventoryQuit, false);
    SetStepData(std::move(data));
    Activate(TutorialButtons::InventoryQuit);
    auto* screen = inventoryScreen_.Get();
    if (!screen) {
        Abandon("the inventory screen is gone");
        return;
    }
    inventoryClosed_ = screen->Closed.Subscribe([this] {
        inventoryClosed_.Reset();
        inventoryScreen_.Reset();
        Deactivate(TutorialButtons::InventoryQuit);
        Complete();
    });
}

} // namespace lumvale
