#pragma once

#include "board/Cell.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lumvale {

class BoardItemPresenter;
class BoardLogic;
class BoardPresenter;
class Item;

// The board's items with their cells in scan order (rows, then columns), rebuilt only after the
// board changed, so the searches that run every frame while nothing is found neither scan the
// slots for an item's view nor allocate.
class BoardHintIndex {
public:
    BoardHintIndex(BoardLogic& board, BoardPresenter& presenter);

    struct Pair {
        // The active item first, then its partner.
        BoardItemPresenter* first = nullptr;
        BoardItemPresenter* second = nullptr;
    };

    // The first mergeable pair, immovable partners tried first, neither bubbled nor marked for an
    // order, both shown by a view.
    bool FindMergePair(Pair& pair);
    // The view of the first collectable item.
    BoardItemPresenter* FindCollectable();
    // The view of the first active producer that is not recharging and has a charge.
    BoardItemPresenter* FindChargedProducer();

private:
    struct Entry {
        std::shared_ptr<Item> item;
        Cell cell;
        // Whether the item's record names what it merges into; fixed per item id.
        bool mergesInto = false;
        // The next entry of the same item id, -1 at the end.
        std::int32_t nextOfId = -1;
        // The first entry of this item id.
        std::int32_t firstOfId = 0;
    };

    void Refresh();
    bool TryPair(const Entry& outer, Pair& pair) const;
    // The slot's view when it shows the item; a view elsewhere is looked up.
    BoardItemPresenter* ViewOf(const Entry& entry) const;
    BoardItemPresenter* HintableViewOf(const Entry& entry) const;

    BoardLogic& board_;
    BoardPresenter& presenter_;
    std::vector<Entry> entries_;
    // Per search: whether each entry can be the moved partner, and how many of each id can, by
    // the id's first entry; kept to reuse their storage.
    std::vector<std::uint8_t> active_;
    std::vector<std::int32_t> activeOfId_;
    bool dirty_ = true;
    engine::Subscription boardUpdated_;
};

} // namespace lumvale
