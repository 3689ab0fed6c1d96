/*
 * Takes one snapshot of the player, board, album and inventory into a plain record. The sources
 * are read through const references, and figures that don't apply keep their initial values.
 */
#include "game/adapters/SessionFiguresReader.h"

#include "board/BoardLogic.h"
#include "board/Inventory.h"
#include "board/PlayerModel.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"

namespace lumvale {

SessionFigures ReadSessionFigures(
    const PlayerModel& player, const BoardLogic& board, const PostcardAlbum& album, const Inventory& inventory)
{
    SessionFigures figures;
    figures.Level = player.Level();
    figures.Gems = player.Gems.Value();
    figures.Coins = player.Coins.Value();
    figures.Xp = player.ReputationProgress();
    figures.GridAvailable = board.GetUnlockedCellCount();
    figures.GridEmpty = static_cast<std::int32_t>(board.GetFreeCells().size());
    // With no current postcard both order counts are left untouched.
    if (const auto& postcard = album.CurrentPostcard()) {
        figures.RandomOrders = static_cast<std::int32_t>(postcard->GetCurrentRandomOrders().size());
        figures.StoryOrders = static_cast<std::int32_t>(postcard->GetCurrentStoryOrders().size());
    }
    // ProducersAvailable counts a subset of Producers: those that hold a charge at this moment.
    for (const auto& producer : board.BoardProducers()) {
        ++figures.Producers;
        if (producer->HasCharge())
            ++figures.ProducersAvailable;
    }
    figures.InventoryUnlocked = player.IsGatedFeatureUnlocked(GatedFeature::Inventory);
    // The slot total is summed from empty and filled slots: 3 empty and 5 items give 8. While the
    // feature is locked both figures are left unset, even if the inventory holds items.
    if (figures.InventoryUnlocked) {
        figures.InventoryAvailable = inventory.EmptySlotCount();
        figures.InventorySlots = figures.InventoryAvailable + static_cast<std::int32_t>(inventory.Items().size());
    }
    figures.Energy = player.Energy.Value();
    return figures;
}

} // namespace lumvale
