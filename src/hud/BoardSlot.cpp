/*
 * Draws one cell as a coloured tile with a text and passes pointer gestures on to the presenter.
 * Show, SetHighlight and SetDragged each store their part of the state and, if it changed, call
 * Paint, which works the colour out afresh from all of it. The slot decides nothing about moves.
 */
#include "hud/BoardSlot.h"

#include "board/Item.h"
#include "board/ItemConfig.h"
#include "hud/BoardPresenter.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

#include <functional>
#include <string>

namespace lumvale {

namespace {

// The item's line is its id without the trailing level digits, so one line keeps one colour.
engine::Color LineColour(const std::string& itemId)
{
    // "bread_12" becomes "bread". An id of digits and underscores alone has no such character and
    // is kept whole.
    auto end = itemId.find_last_not_of("0123456789_");
    const auto line = itemId.substr(0, end == std::string::npos ? itemId.size() : end + 1);
    // The values of std::hash differ between standard libraries, so a line's colour is not fixed
    // across platforms.
    const auto hash = std::hash<std::string> {}(line);
    // Each channel takes other bits of the hash and stays within 110 to 229, which fits a byte and
    // avoids dark tiles.
    return engine::Color::FromBytes(static_cast<std::uint8_t>(110 + hash % 120),
        static_cast<std::uint8_t>(110 + (hash >> 8) % 120), static_cast<std::uint8_t>(110 + (hash >> 16) % 120));
}

} // namespace

void BoardSlot::SetHighlight(SlotHighlightMode mode)
{
    if (mode == highlight_)
        return;
    highlight_ = mode;
    Paint();
}

void BoardSlot::Show(const std::shared_ptr<Item>& item, bool locked)
{
    // The first call must get through even for an empty, unlocked cell, which equals the initial
    // fields; shown_ sees to that. Items are compared by pointer, so a change inside the same item
    // is not noticed here.
    if (shown_ && item == item_ && locked == locked_)
        return;
    shown_ = true;
    item_ = item;
    locked_ = locked;
    if (label) {
        if (item_)
            label->SetText(item_->Config().Name() + "\n" + std::to_string(item_->Config().Level));
        else
            label->SetText("");
    }
    Paint();
}

void BoardSlot::SetDragged(bool dragged)
{
    if (dragged == dragged_)
        return;
    dragged_ = dragged;
    Paint();
}

void BoardSlot::Paint()
{
    if (!background)
        return;
    // Later choices override earlier ones: item line or empty, then locked, then highlight.
    // Dragging keeps the colour and halves its opacity.
    engine::Color colour = item_ ? LineColour(item_->Id()) : engine::Color::FromBytes(236, 228, 210);
    if (locked_)
        colour = item_ ? engine::Color::FromBytes(120, 112, 104) : engine::Color::FromBytes(150, 142, 132);
    if (highlight_ == SlotHighlightMode::InReadyOrder)
        colour = engine::Color::FromBytes(250, 214, 92);
    else if (highlight_ == SlotHighlightMode::InOrder)
        colour = engine::Color::FromBytes(246, 236, 160);
    if (dragged_)
        colour.a = 0.5f;
    background->color = colour;
}

void BoardSlot::OnPointerClick(engine::PointerEventData& data)
{
    // A click that ends a drag is not a tap.
    if (presenter && !data.dragging)
        presenter->Tap(cell);
}

void BoardSlot::OnBeginDrag(engine::PointerEventData&)
{
    if (presenter)
        presenter->BeginDrag(*this);
}

void BoardSlot::OnDrag(engine::PointerEventData&)
{ }

void BoardSlot::OnEndDrag(engine::PointerEventData& data)
{
    if (!presenter)
        return;
    // The hit object may be a child of a slot, hence the search upwards. Released away from any
    // slot, over is null and is passed on as such.
    auto* over = data.pointerCurrentRaycast ? data.pointerCurrentRaycast->GetComponentInParent<BoardSlot>() : nullptr;
    presenter->EndDrag(*this, over);
}

} // namespace lumvale
