/*
 * Finds things on the board for a hint to point at: a pair to merge, a collectable or a charged
 * producer. Refresh rebuilds a flat list of the items when a board update has marked it dirty, and
 * links items of equal id into chains. The searches walk that list row by row and turn the chosen
 * entry into its presenter.
 */
#include "onboarding/BoardHintIndex.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "hud/BoardItemPresenter.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardSlot.h"

#include <string>
#include <unordered_map>

namespace lumvale {

BoardHintIndex::BoardHintIndex(BoardLogic& board, BoardPresenter& presenter)
    : board_(board)
    , presenter_(presenter)
{
    // The handler just marks the list, so a burst of updates costs one rebuild at the next search.
    boardUpdated_
        = board.BoardUpdated.Subscribe([this](Cell, const BoardLogic::ItemPtr&, const Item::Event*) { dirty_ = true; });
}

void BoardHintIndex::Refresh()
{
    if (!dirty_)
        return;
    dirty_ = false;
    entries_.clear();
    std::unordered_map<std::string, std::int32_t> lastOfId;
    const auto& grid = board_.GetBoard();
    for (std::int32_t y = 0; y < grid.Height(); ++y)
        for (std::int32_t x = 0; x < grid.Width(); ++x) {
            const auto& item = grid.Item(Cell { x, y });
            if (!item)
                continue;
            const auto index = static_cast<std::int32_t>(entries_.size());
            // An entry starts as a chain of its own: -1 for no next entry, and itself as the
            // first.
            Entry entry { item, Cell { x, y }, item->Config().MergeInto.has_value(), -1, index };
            if (const auto [last, added] = lastOfId.try_emplace(item->Id(), index); !added) {
                // With ids a, b, a at indexes 0, 1, 2, entry 2 takes firstOfId 0, entry 0 gets
                // nextOfId 2, and 2 becomes the last of a.
                entry.firstOfId = entries_[static_cast<std::size_t>(last->second)].firstOfId;
                entries_[static_cast<std::size_t>(last->second)].nextOfId = index;
                last->second = index;
            }
            entries_.push_back(std::move(entry));
        }
}

BoardItemPresenter* BoardHintIndex::ViewOf(const Entry& entry) const
{
    const auto* item = entry.item.get();
    auto* slot = presenter_.SlotAt(entry.cell);
    // The cell dates from the last refresh; if its slot shows something else by now, the slot is
    // looked up by the item itself.
    if (!slot || !slot->ItemPresenter() || slot->ItemPresenter()->PresentedItem().get() != item)
        slot = presenter_.FindSlotByItem(item);
    return slot ? slot->ItemPresenter() : nullptr;
}

BoardItemPresenter* BoardHintIndex::HintableViewOf(const Entry& entry) const
{
    auto* view = ViewOf(entry);
    if (!view || entry.item->IsBubble() || view->Slot()->SlotHighlightState() != SlotHighlightMode::None)
        return nullptr;
    return view;
}

bool BoardHintIndex::TryPair(const Entry& outer, Pair& pair) const
{
    const auto& a = *outer.item;
    if (!outer.mergesInto || a.BlockMerge)
        return false;
    // Equal items that cannot be moved are never walked against each other.
    const auto self = static_cast<std::int32_t>(&outer - entries_.data());
    // Counts the active entries of this id apart from outer: with three active, 2 if outer is one
    // of them and 3 if not.
    const auto partners
        = activeOfId_[static_cast<std::size_t>(outer.firstOfId)] - active_[static_cast<std::size_t>(self)];
    if (partners <= 0)
        return false;
    for (auto i = outer.firstOfId; i >= 0; i = entries_[static_cast<std::size_t>(i)].nextOfId) {
        const auto& inner = entries_[static_cast<std::size_t>(i)];
        const auto& b = *inner.item;
        if (i == self || !active_[static_cast<std::size_t>(i)] || !b.CanMerge(a))
            continue;
        auto* first = HintableViewOf(inner);
        auto* second = first ? HintableViewOf(outer) : nullptr;
        if (!second)
            continue;
        pair = { first, second };
        return true;
    }
    return false;
}

// Activity is read anew on each call, even when the list is reused. The counts are kept at the
// first entry of a chain, where TryPair looks them up. Immovable items are tried as outer first,
// so a pair found for one of them wins. On failure pair is left untouched.
bool BoardHintIndex::FindMergePair(Pair& pair)
{
    Refresh();
    active_.assign(entries_.size(), 0);
    activeOfId_.assign(entries_.size(), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto& entry = entries_[i];
        if (entry.mergesInto && entry.item->IsActive()) {
            active_[i] = 1;
            ++activeOfId_[static_cast<std::size_t>(entry.firstOfId)];
        }
    }
    for (const auto& entry : entries_)
        if (entry.item->IsImmovable() && TryPair(entry, pair))
            return true;
    for (const auto& entry : entries_)
        if (!entry.item->IsImmovable() && TryPair(entry, pair))
            return true;
    return false;
}

BoardItemPresenter* BoardHintIndex::FindCollectable()
{
    Refresh();
    // The first collectable in list order decides: if it has no presenter, the result is null and
    // later ones are not tried.
    for (const auto& entry : entries_)
        if (entry.item->IsCollectable())
            return ViewOf(entry);
    return nullptr;
}

BoardItemPresenter* BoardHintIndex::FindChargedProducer()
{
    Refresh();
    for (const auto& entry : entries_) {
        const auto& item = *entry.item;
        // The producer must hold a charge and not be charging at the moment; here too the first
        // match ends the search.
        if (item.IsProducer() && item.IsActive() && !item.IsCharging() && item.HasCharge())
            return ViewOf(entry);
    }
    return nullptr;
}

} // namespace lumvale
