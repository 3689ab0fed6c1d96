#pragma once

#include "board/Cell.h"
#include "platform/scene/Component.h"
#include "progression/IBoardPresenter.h"

#include <vector>

namespace lumvale {

class BoardLogic;
class BoardSlot;

// The board view: a grid of cell views over the board model, refreshed from it every frame. A drag
// from one cell to another asks the board to resolve the two positions, a tap to resolve the one.
class BoardPresenter final : public engine::Component, public IBoardPresenter {
public:
    static constexpr float CellSize = 140;

    // Builds the cell views under this object for the board's size.
    void Setup(BoardLogic& board);
    const std::vector<IBoardSlot*>* Slots() const override { return built_ ? &slots_ : nullptr; }
    BoardSlot* SlotAt(Cell cell) const;

    void Tap(Cell cell);
    void BeginDrag(BoardSlot& slot);
    // over is the cell view the pointer was released on, or null off the board.
    void EndDrag(BoardSlot& slot, const BoardSlot* over);

    void Update() override;

private:
    void Refresh();

    BoardLogic* board_ = nullptr;
    std::vector<BoardSlot*> cells_;
    std::vector<IBoardSlot*> slots_;
    bool built_ = false;
};

} // namespace lumvale
