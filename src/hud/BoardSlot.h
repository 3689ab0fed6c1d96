#pragma once

#include "board/Cell.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "progression/IBoardPresenter.h"

#include <memory>

namespace engine {
class Image;
class Label;
} // namespace engine

namespace lumvale {

class BoardPresenter;

// One cell of the board view: placeholder art for its item (a colour of the item's line and its
// name and level) and the pointer's gestures on it, which it hands to its presenter.
class BoardSlot final : public engine::Component,
                        public IBoardSlot,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    BoardPresenter* presenter = nullptr;
    Cell cell;
    engine::Image* background = nullptr;
    engine::Label* label = nullptr;

    bool IsLocked() const override { return locked_; }
    const Item* SlotItem() const override { return item_.get(); }
    void SetHighlight(SlotHighlightMode mode) override;

    // Shows the cell's state; does nothing when it is unchanged.
    void Show(const std::shared_ptr<Item>& item, bool locked);
    void SetDragged(bool dragged);

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    void Paint();

    std::shared_ptr<Item> item_;
    bool locked_ = false;
    bool shown_ = false;
    bool dragged_ = false;
    SlotHighlightMode highlight_ = SlotHighlightMode::None;
};

} // namespace lumvale
