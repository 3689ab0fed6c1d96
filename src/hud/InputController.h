#pragma once

#include "board/Cell.h"
#include "hud/BoardObjectPresenter.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/VectorMath.h"

#include <optional>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
struct RaycastResult;
} // namespace engine

namespace lumvale {

class BoardItemPresenter;
class BoardLogic;
class BoardPresenter;
class BoardSlot;
class Inventory;
class IOrderMatcher;
class SetupCamera;

// What board input asks of the game screen: the inventory button's hover and refusal looks.
class IBoardInputScreen {
public:
    virtual ~IBoardInputScreen() = default;
    virtual bool IsInventoryButton(const engine::GameObject& object) const = 0;
    virtual void ItemIsOverInventory(bool over) = 0;
    virtual void ItemDroppedOntoInventory(BoardItemPresenter& view, bool inventoryFull) = 0;
};

// Turns the pointer on the board into drags, drops and taps, keeps the selection and applies the
// tutorials' restrictions. Reads the engine's primary pointer once per frame, its presses and
// releases in the order they came.
class InputController final : public engine::Component {
public:
    static constexpr float DragRaycastFrequency = 0.2f;
    static constexpr float DragDistance = 50;

    engine::Event<Cell> SlotSelected;
    engine::Event<> SlotDeselected;
    // A dragged item was let go over the inventory button, taken in or not.
    engine::Event<> ItemDroppedOnInventory;

    void Initialize(BoardLogic& boardLogic, Inventory& inventory, BoardPresenter& boardPresenter,
        IOrderMatcher& orderController, SetupCamera& camera, BoardObjectPresenter::Factory boardObjectFactory,
        IBoardInputScreen& screen);

    void SelectItemSlot(std::optional<Cell> cell);
    void DeselectSlot() { SelectSlot(nullptr); }
    void GameScreenExited();

    // Only the two items may be dragged onto each other, either way; the result lands on `to`
    // whichever was dragged, so a scripted chain of merges goes on from the cell it expects.
    void AllowDragOnly(Cell from, Cell to);
    void AllowDragToInventoryOnly(Cell from);
    void AllowTapOnly(Cell cell);
    void ClearRestrictions();
    void Lock() { locked_ = true; }

    BoardItemPresenter* DraggingItem() const { return draggingItem_.Get(); }
    BoardItemPresenter* SelectedItem() const { return selectedItem_.Get(); }
    std::optional<Cell> SelectedCell() const { return subscribedCell_; }
    BoardSlot* MergePreviewSlot() const { return currentMergeEffectSlot_; }
    BoardObjectPresenter* SelectionFrame() const { return selectionFrameInstance_.Get(); }
    BoardObjectPresenter* MergePreview() const { return mergePreviewEffectInstance_.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct CanvasProbe {
        bool overCanvas = false;
        bool overInventoryButton = false;
    };
    // Both at pointer_, the position of the pointer event being handled.
    CanvasProbe ProbeCanvas() const;
    BoardSlot* ProbeSlot(engine::Vector3 world) const;
    engine::Vector3 PointerWorld() const;

    void Press();
    void Move();
    void Release();
    void SelectItemForDrag();
    void DropDraggedItemOnSlot(BoardSlot& target);
    void FlyBack(Cell cell);
    void HandleInventoryButtonBehavior();
    void HandleClick(BoardSlot& slot);
    void SelectSlot(BoardSlot* slot);
    void OnSelectedItemUpdated(const std::shared_ptr<class Item>& item);
    void EndDrag();
    void ShowSelectionFrame(BoardSlot& slot);
    void HideSelectionFrame();
    void ActivateMergePreviewEffect(BoardSlot& slot);
    void DeactivateMergePreviewEffect();
    // A drop on the cell completes the one drag the restriction allows, in either direction.
    bool IsAllowedDrop(Cell target) const;

    BoardLogic* boardLogic_ = nullptr;
    Inventory* inventory_ = nullptr;
    BoardPresenter* boardPresenter_ = nullptr;
    IOrderMatcher* orderController_ = nullptr;
    SetupCamera* camera_ = nullptr;
    IBoardInputScreen* screen_ = nullptr;

    bool mouseInGameState_ = false;
    engine::Vector2 pointer_;
    engine::Vector3 currentPosition_;
    engine::Vector3 clickPositionInWorldSpace_;
    float dragRaycastElapsed_ = 0;
    engine::Handle<BoardItemPresenter> draggingItem_;
    BoardSlot* dragSourceSlot_ = nullptr;
    engine::Handle<BoardItemPresenter> selectedItem_;
    engine::Handle<BoardObjectPresenter> selectionFrameInstance_;
    engine::Handle<BoardObjectPresenter> mergePreviewEffectInstance_;
    BoardSlot* currentMergeEffectSlot_ = nullptr;
    std::optional<Cell> subscribedCell_;
    engine::Subscription selectedCellListener_;

    std::optional<Cell> dragOnlyFromPos_;
    std::optional<Cell> dragOnlyToPos_;
    bool dragOnlyToInventory_ = false;
    std::optional<Cell> tapOnlyPos_;
    bool locked_ = false;
};

} // namespace lumvale
