/*
 * Feeds pointer events through Press, Move and Release: a press off the canvas arms the gesture,
 * enough travel turns it into a drag, and the release becomes a drop or a click. SelectItemForDrag
 * sets the drag state, and EndDrag or GameScreenExited clears it. The board logic decides what a
 * drop does; afterwards SelectSlot makes the selection afresh and follows the selected cell's
 * updates. Initialize must run first, since Update ignores input until boardLogic_ is set.
 */
#include "hud/InputController.h"

#include "board/BoardLogic.h"
#include "board/DestroyCommand.h"
#include "board/IOrderMatcher.h"
#include "board/Inventory.h"
#include "hud/BoardItemPresenter.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardSlot.h"
#include "hud/SetupCamera.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/Input.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UISystem.h"

#include <utility>

namespace lumvale {

namespace {

float SquaredDistance(engine::Vector3 a, engine::Vector3 b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

// The references are kept as plain pointers, so what they name must outlive their use here. With
// an empty factory both overlays stay null, and the methods that show and hide them do nothing.
void InputController::Initialize(BoardLogic& boardLogic, Inventory& inventory, BoardPresenter& boardPresenter,
    IOrderMatcher& orderController, SetupCamera& camera, BoardObjectPresenter::Factory boardObjectFactory,
    IBoardInputScreen& screen)
{
    boardLogic_ = &boardLogic;
    inventory_ = &inventory;
    boardPresenter_ = &boardPresenter;
    orderController_ = &orderController;
    camera_ = &camera;
    screen_ = &screen;
    if (boardObjectFactory) {
        selectionFrameInstance_ = boardObjectFactory(BoardObjectPresenter::Type::SelectionFrame);
        mergePreviewEffectInstance_ = boardObjectFactory(BoardObjectPresenter::Type::MergePreviewEffect);
    }
}

void InputController::OnDestroy()
{
    selectedCellListener_.Reset();
    for (auto* overlay : { selectionFrameInstance_.Get(), mergePreviewEffectInstance_.Get() }) {
        if (overlay)
            engine::Destroy(overlay->GetGameObject());
    }
}

engine::Vector3 InputController::PointerWorld() const
{
    return camera_->ScreenToWorld(pointer_.x, pointer_.y);
}

InputController::CanvasProbe InputController::ProbeCanvas() const
{
    CanvasProbe probe;
    auto* ui = engine::UISystem::Current();
    if (!ui)
        return probe;
    // The y axis is flipped for the UI: on a screen 1080 high, a pointer y of 200 is probed at
    // 880.
    const auto hits = ui->RaycastAll({ pointer_.x, static_cast<float>(ui->Screen().height) - pointer_.y });
    probe.overCanvas = !hits.empty();
    for (const auto& hit : hits) {
        // A hit may land on a child of the button, so each hit's parents are climbed until the
        // inventory button or the root is reached.
        for (auto* object = hit.gameObject; object && !probe.overInventoryButton;
             object = object->GetTransform().Parent() ? &object->GetTransform().Parent()->GetGameObject() : nullptr)
            probe.overInventoryButton = screen_->IsInventoryButton(*object);
    }
    return probe;
}

BoardSlot* InputController::ProbeSlot(engine::Vector3 world) const
{
    // The first shape decides, so a shape that is not a cell blocks the cells under it. The single
    // probe answers the first of all shapes without building their list.
    auto* shape = engine::Physics2D::OverlapPoint({ world.x, world.y }, &boardPresenter_->GetTransform());
    return shape ? shape->GetComponent<BoardSlot>() : nullptr;
}

void InputController::Update()
{
    if (locked_ || !boardLogic_)
        return;
    const auto& input = engine::Input::Current();
    // A quick click in a window brings its press and its release in one frame.
    for (const auto& event : input.Events()) {
        if (event.pointerId != 0)
            continue;
        pointer_ = { event.x, event.y };
        if (event.type == engine::PointerEvent::Type::Up && mouseInGameState_)
            Release();
        else if (event.type == engine::PointerEvent::Type::Down)
            Press();
    }
    // Move works from the current position, not the last event's. After a press and release in one
    // frame mouseInGameState_ is false again, so Move is skipped and the pair stays a click.
    pointer_ = { input.PointerX(), input.PointerY() };
    if (input.PointerHeld() && mouseInGameState_)
        Move();
}

void InputController::Press()
{
    if (ProbeCanvas().overCanvas)
        return;
    mouseInGameState_ = true;
    clickPositionInWorldSpace_ = PointerWorld();
}

void InputController::Move()
{
    currentPosition_ = PointerWorld();
    // DragDistance is compared with the squared distance, so a drag starts beyond about 7.07 world
    // units: an offset of (5, 5) gives 50 and is not enough, while (6, 4) gives 52 and is.
    if (SquaredDistance(currentPosition_, clickPositionInWorldSpace_) > DragDistance)
        SelectItemForDrag();
    auto* dragged = draggingItem_.Get();
    if (!dragged || dragged->PresentedItem()->IsImmovable())
        return;
    const auto pointer = currentPosition_;
    currentPosition_.y = std::min(currentPosition_.y, boardPresenter_->MaxPosition().y);
    dragged->GetTransform().SetPosition(currentPosition_);

    // Frame time is added up so that the probes below, the inventory hover included, run about
    // every 0.2 seconds and not each frame.
    dragRaycastElapsed_ += engine::FrameLoop::Current().GetClock().DeltaTime();
    if (dragRaycastElapsed_ < DragRaycastFrequency)
        return;
    dragRaycastElapsed_ = 0;
    if (auto* shape = engine::Physics2D::OverlapPoint({ pointer.x, pointer.y }, &boardPresenter_->GetTransform())) {
        auto* slot = shape->GetComponent<BoardSlot>();
        // Still over the previewed slot: the effect is left running, as activating it again would
        // restart it.
        if (slot && slot == currentMergeEffectSlot_) {
        } else if (slot && slot->ItemPresenter() && slot->ItemPresenter() != dragged
            && slot->ItemPresenter()->PresentedItem()->CanMerge(*dragged->PresentedItem())) {
            currentMergeEffectSlot_ = slot;
            ActivateMergePreviewEffect(*slot);
        } else {
            currentMergeEffectSlot_ = nullptr;
            DeactivateMergePreviewEffect();
        }
    }
    screen_->ItemIsOverInventory(ProbeCanvas().overInventoryButton);
}

void InputController::SelectItemForDrag()
{
    if (draggingItem_)
        return;
    // Probes the press point, not the current one, as the pointer may have left the item's slot by
    // the time the drag starts.
    auto* slot = ProbeSlot(clickPositionInWorldSpace_);
    if (!slot || slot->IsLocked() || !slot->ItemPresenter() || slot->ItemPresenter()->PresentedItem()->IsImmovable())
        return;
    // With a pair A and B allowed, a drag may start on A or B but not on C. With the
    // inventory-only restriction dragOnlyToPos_ is empty, so just A passes.
    const bool restrictedStart = dragOnlyFromPos_ && *dragOnlyFromPos_ != slot->Position()
        && (!dragOnlyToPos_ || *dragOnlyToPos_ != slot->Position());
    if (restrictedStart || tapOnlyPos_)
        return;
    draggingItem_ = slot->ItemPresenter();
    dragSourceSlot_ = slot;
    dragRaycastElapsed_ = 0;
    draggingItem_->StartDragging();
    slot->SetHighlight(SlotHighlightMode::None);
    HideSelectionFrame();
}

void InputController::Release()
{
    const bool dragging = static_cast<bool>(draggingItem_);
    DeactivateMergePreviewEffect();
    currentMergeEffectSlot_ = nullptr;
    mouseInGameState_ = false;
    const auto probe = ProbeCanvas();
    if (probe.overCanvas) {
        if (!dragging)
            return;
        if (probe.overInventoryButton)
            HandleInventoryButtonBehavior();
        else if (dragSourceSlot_)
            DropDraggedItemOnSlot(*dragSourceSlot_);
        return;
    }
    auto* slot = ProbeSlot(PointerWorld());
    if (!dragging) {
        if (slot)
            HandleClick(*slot);
        return;
    }
    // The inventory-only restriction refuses every slot here, which sends the item to its source
    // slot. IsAllowedDrop reads dragOnlyToPos_ unchecked and relies on the test before it.
    const bool allowed = slot && !slot->IsLocked() && !draggingItem_->PresentedItem()->IsImmovable()
        && !dragOnlyToInventory_ && (!dragOnlyToPos_ || IsAllowedDrop(slot->Position()));
    if (allowed)
        DropDraggedItemOnSlot(*slot);
    else if (dragSourceSlot_)
        DropDraggedItemOnSlot(*dragSourceSlot_);
}

bool InputController::IsAllowedDrop(Cell target) const
{
    const auto source = dragSourceSlot_ ? std::optional(dragSourceSlot_->Position()) : std::nullopt;
    return (source == dragOnlyFromPos_ && target == *dragOnlyToPos_)
        || (source == dragOnlyToPos_ && target == dragOnlyFromPos_);
}

void InputController::DropDraggedItemOnSlot(BoardSlot& target)
{
    // Deselecting first also drops the cell listener, so the board changes below do not move the
    // selection midway.
    DeselectSlot();
    // Both cells are copied now because EndDrag clears dragSourceSlot_. With A to B allowed,
    // dragging B onto A is resolved as A to B, and on success B is selected.
    auto source = dragSourceSlot_->Position();
    auto destination = target.Position();
    // The restricted pair merges onto its own end cell whichever way it was dragged.
    if (dragOnlyFromPos_ && dragOnlyToPos_ && source == *dragOnlyToPos_ && destination == *dragOnlyFromPos_)
        std::swap(source, destination);
    std::optional<Cell> toSelect;
    // Let go of the view first: resolving the drop may pool it.
    EndDrag();
    if (boardLogic_->ResolveTwoPositions(source, destination)) {
        toSelect = destination;
    } else {
        // Flying back comes before selecting, because it replaces the view that the selection
        // would hold.
        FlyBack(source);
        orderController_->Validate();
        toSelect = source;
    }
    SelectItemSlot(toSelect);
}

void InputController::FlyBack(Cell cell)
{
    // The cell's listeners replace the view with one that flies from the pointer to the cell.
    Item::SpawnedFromDroppedOntoBoard back;
    back.EndDragPosition = PointerWorld();
    boardLogic_->OnUpdate(cell).Invoke(boardLogic_->Item(cell), &back);
}

void InputController::HandleInventoryButtonBehavior()
{
    auto* view = draggingItem_.Get();
    if (!view)
        return;
    const auto item = view->PresentedItem();
    const auto cell = boardLogic_->TryGetItemCoordinates(*item);
    ItemDroppedOnInventory.Invoke();
    if (inventory_->CanAccept(*item) && cell) {
        DestroyCommand destroy(*cell, std::make_shared<Item::DestroyedByPlacedIntoInventory>(), 0);
        // The item is stored before the destroy command runs, and the outcome is read from the
        // cell afterwards: if it still holds this item, the storing is undone and the view flies
        // back.
        inventory_->PutIn(item);
        screen_->ItemDroppedOntoInventory(*view, false);
        // The command pools the view; the drag lets go of it first.
        EndDrag();
        boardLogic_->ExecuteCommand(destroy, true);
        if (boardLogic_->Item(*cell) == item) {
            // Still on the board: it must not be stored twice.
            inventory_->TakeOut(item);
            FlyBack(*cell);
            orderController_->Validate();
            SelectItemSlot(*cell);
            return;
        }
        orderController_->Validate();
        HideSelectionFrame();
        return;
    }
    screen_->ItemDroppedOntoInventory(*view, !inventory_->HasEmptySlot());
    DropDraggedItemOnSlot(*dragSourceSlot_);
}

void InputController::HandleClick(BoardSlot& slot)
{
    if (slot.IsLocked() || dragOnlyFromPos_)
        return;
    if (tapOnlyPos_ && *tapOnlyPos_ != slot.Position())
        return;
    // The first click selects, and a second one on the same item activates it. An empty slot with
    // nothing selected compares null with null, so it goes straight on to ResolvePosition.
    if (slot.ItemPresenter() != selectedItem_.Get()) {
        SelectSlot(&slot);
        return;
    }
    if (auto* view = slot.ItemPresenter())
        view->OnClick();
    boardLogic_->ResolvePosition(slot.Position());
}

void InputController::SelectItemSlot(std::optional<Cell> cell)
{
    SelectSlot(cell ? boardPresenter_->SlotAt(*cell) : nullptr);
}

void InputController::SelectSlot(BoardSlot* slot)
{
    // Selecting the subscribed cell again, as when its item is replaced, renews the listener, view
    // and frame without raising SlotDeselected or SlotSelected. A null slot is never a reselect,
    // so deselecting raises SlotDeselected even when nothing was selected.
    const bool reselect = subscribedCell_ && slot && slot->Position() == *subscribedCell_;
    selectedCellListener_.Reset();
    if (!reselect)
        SlotDeselected.Invoke();
    if (!slot || !slot->ItemPresenter()) {
        if (selectedItem_)
            HideSelectionFrame();
        subscribedCell_.reset();
        selectedItem_.Reset();
        return;
    }
    subscribedCell_ = slot->Position();
    selectedCellListener_ = boardLogic_->OnUpdate(slot->Position())
                                .Subscribe([this](const std::shared_ptr<Item>& item, const Item::Event*) {
                                    OnSelectedItemUpdated(item);
                                });
    selectedItem_ = slot->ItemPresenter();
    ShowSelectionFrame(*slot);
    if (!reselect)
        SlotSelected.Invoke(slot->Position());
}

void InputController::OnSelectedItemUpdated(const std::shared_ptr<Item>& item)
{
    SelectSlot(item ? boardPresenter_->FindSlotByItem(item.get()) : nullptr);
}

void InputController::EndDrag()
{
    if (auto* view = draggingItem_.Get())
        view->StopDragging();
    draggingItem_.Reset();
    dragSourceSlot_ = nullptr;
    mouseInGameState_ = false;
}

// Cancels a drag without asking the board: the view is put back at its slot's position, and no
// merge, move or order check runs.
void InputController::GameScreenExited()
{
    if (auto* view = draggingItem_.Get()) {
        view->StopDragging();
        if (dragSourceSlot_)
            view->GetTransform().SetPosition(dragSourceSlot_->GetTransform().Position());
    }
    draggingItem_.Reset();
    dragSourceSlot_ = nullptr;
    mouseInGameState_ = false;
    DeselectSlot();
}

void InputController::ShowSelectionFrame(BoardSlot& slot)
{
    if (auto* frame = selectionFrameInstance_.Get())
        frame->Show(slot.EffectsContainer());
}

void InputController::HideSelectionFrame()
{
    if (auto* frame = selectionFrameInstance_.Get())
        frame->Hide();
}

void InputController::ActivateMergePreviewEffect(BoardSlot& slot)
{
    auto* preview = mergePreviewEffectInstance_.Get();
    if (!preview)
        return;
    // Moving to another cell replays the preview there.
    preview->Hide();
    preview->Show(slot.EffectsContainer());
}

void InputController::DeactivateMergePreviewEffect()
{
    if (auto* preview = mergePreviewEffectInstance_.Get())
        preview->Hide();
}

// Each Allow method starts here, so two restrictions never mix. This also lifts Lock(), so Lock
// must be called after an Allow method to take hold.
void InputController::ClearRestrictions()
{
    dragOnlyFromPos_.reset();
    dragOnlyToPos_.reset();
    tapOnlyPos_.reset();
    dragOnlyToInventory_ = false;
    locked_ = false;
}

void InputController::AllowDragOnly(Cell from, Cell to)
{
    ClearRestrictions();
    dragOnlyFromPos_ = from;
    dragOnlyToPos_ = to;
}

void InputController::AllowDragToInventoryOnly(Cell from)
{
    ClearRestrictions();
    dragOnlyFromPos_ = from;
    dragOnlyToInventory_ = true;
}

void InputController::AllowTapOnly(Cell cell)
{
    ClearRestrictions();
    tapOnlyPos_ = cell;
}

} // namespace lumvale
