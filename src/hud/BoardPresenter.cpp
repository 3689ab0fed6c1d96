#include "hud/BoardPresenter.h"

#include "board/BoardLogic.h"
#include "hud/BoardSlot.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace lumvale {

void BoardPresenter::Setup(BoardLogic& board)
{
    board_ = &board;
    const auto size = board.BoardSize();
    auto& parent = GetGameObject().GetTransform();
    for (std::int32_t y = 0; y < size.y; ++y) {
        for (std::int32_t x = 0; x < size.x; ++x) {
            auto& object = engine::GameObject::Create("Cell " + std::to_string(x) + "," + std::to_string(y), &parent);
            auto& rect = object.AddComponent<engine::RectTransform>();
            rect.SetSizeDelta({ CellSize - 6, CellSize - 6 });
            // Row 0 is the top row.
            rect.SetAnchoredPosition({ (static_cast<float>(x) - (size.x - 1) / 2.0f) * CellSize,
                ((size.y - 1) / 2.0f - static_cast<float>(y)) * CellSize });
            auto& slot = object.AddComponent<BoardSlot>();
            slot.presenter = this;
            slot.cell = { x, y };
            slot.background = &object.AddComponent<engine::Image>();

            auto& text = engine::GameObject::Create("Label", &object.GetTransform());
            text.AddComponent<engine::RectTransform>().Stretch();
            auto& label = text.AddComponent<engine::Label>();
            label.SetFontSize(26);
            label.SetAlignment(engine::TextAlignment::Center);
            label.color = engine::Color::FromBytes(40, 32, 28);
            label.raycastTarget = false;
            slot.label = &label;

            cells_.push_back(&slot);
            slots_.push_back(&slot);
        }
    }
    built_ = true;
    Refresh();
}

BoardSlot* BoardPresenter::SlotAt(Cell cell) const
{
    if (!board_ || !board_->GetBoard().IsInside(cell))
        return nullptr;
    return cells_[static_cast<std::size_t>(cell.x + cell.y * board_->BoardSize().x)];
}

void BoardPresenter::Tap(Cell cell)
{
    if (board_)
        board_->ResolvePosition(cell);
    Refresh();
}

void BoardPresenter::BeginDrag(BoardSlot& slot)
{
    slot.SetDragged(true);
}

void BoardPresenter::EndDrag(BoardSlot& slot, const BoardSlot* over)
{
    slot.SetDragged(false);
    if (board_ && over && over != &slot) {
        if (!board_->ResolveTwoPositions(slot.cell, over->cell))
            engine::Log::Info("The drag from " + std::to_string(slot.cell.x) + "," + std::to_string(slot.cell.y)
                + " to " + std::to_string(over->cell.x) + "," + std::to_string(over->cell.y) + " changed nothing");
    }
    Refresh();
}

void BoardPresenter::Update()
{
    Refresh();
}

void BoardPresenter::Refresh()
{
    if (!board_)
        return;
    const auto& board = board_->GetBoard();
    for (auto* slot : cells_)
        slot->Show(board.Item(slot->cell), board.IsLocked(slot->cell));
}

} // namespace lumvale
