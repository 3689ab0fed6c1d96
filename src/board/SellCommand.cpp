/*
 * Sells the item of a cell and can reverse that sale. Execute pays the price through the
 * ResourceController, then removes the item with a nested DestroyCommand and keeps its record in
 * sold_. Undo works from sold_: it takes the price back from the player model, then returns the
 * item to the board or, when the board is full, to the player's stock. Inject must have run
 * before, since both directions look up the price in the catalogue and Undo also needs the player
 * model.
 */
#include "board/SellCommand.h"

#include "board/BoardLogic.h"
#include "board/CommandNames.h"
#include "board/CreateItemCommand.h"
#include "board/DestroyCommand.h"
#include "board/IBoardPlayer.h"
#include "board/IBoardReports.h"
#include "board/ItemCatalog.h"
#include "board/ResourceController.h"
#include "board/UnixTimestamp.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace lumvale {

SellCommand::SellCommand(Cell cell, ResourceController& resourceController, std::int32_t callDepth)
    : BaseCommand(callDepth)
    , Source(cell)
    , resourceController_(resourceController)
{ }

void SellCommand::Inject(const BoardServices& services)
{
    playerModel_ = services.playerModel;
    catalog_ = services.catalog;
    reports_ = services.reports;
}

bool SellCommand::Execute(BoardLogic& boardLogic)
{
    LogStart();
    if (!boardLogic.CheckCell(Source, "SellCommand"))
        return false;
    const auto item = boardLogic.Item(Source);
    if (!item)
        return false;
    // The lookup comes before the abilities are told and the price is paid, so an id without a
    // record leaves item and balance untouched.
    const auto* config = Need(catalog_, "an item catalogue").FindItemConfig(item->Id());
    if (!config) {
        engine::Log::Error("SellCommand: no catalogue record for \"" + item->Id() + "\"; not sold");
        return false;
    }
    for (const auto& ability : item->Abilities())
        ability->OnSell();
    // Copied after the OnSell calls, so whatever they change in the item's data is part of what an
    // undo restores.
    sold_ = item->Data();

    const Collectable price(config->SellPrice);
    // With animate false, the counters learn the new value through OnInstantChange before the
    // balance itself changes.
    const auto balance = resourceController_.AddResource(price.Type, price.Amount, false);
    if (reports_)
        reports_->LogSale(item->Id(), price, balance);

    DestroyCommand destroy(Source, std::make_shared<Item::DestroyedBySold>(), callDepth + 1);
    boardLogic.ExecuteCommand(destroy, false);
    return true;
}

bool SellCommand::Undo(BoardLogic& boardLogic)
{
    // Empty before a sale and again once an undo has taken the record, so a second undo ends here.
    // The refusals further down, up to the spending, leave the record in place, and the undo can
    // be tried again.
    if (!sold_) {
        engine::Log::Warning("SellCommand: nothing to undo at " + CellText(Source));
        return false;
    }
    const auto* config = Need(catalog_, "an item catalogue").FindItemConfig(sold_->Id);
    if (!config) {
        engine::Log::Error("SellCommand: no catalogue record for \"" + sold_->Id + "\"; sale not undone");
        return false;
    }
    // The coins the sale paid go back first; without them the item is not handed back for free.
    const Collectable price(config->SellPrice);
    auto& player = Need(playerModel_, "the player model");
    // A price of zero or less skips both the check and the spending, so the item comes back
    // without a payment.
    if (price.Amount > 0) {
        if (!player.CanSpendResource(price.Type, price.Amount)) {
            engine::Log::Warning("SellCommand: the player no longer holds the " + std::to_string(price.Amount) + " "
                + std::string(lumvale::ToString(price.Type)) + " the sale of \"" + sold_->Id
                + "\" paid; sale not undone");
            return false;
        }
        player.SpendResource(price.Type, price.Amount);
    }
    // Moving the record out leaves the optional set, with a moved-from value inside; the reset is
    // what marks the undo as used.
    auto record = std::move(*sold_);
    sold_.reset();

    // The item's old cell is preferred, then the first empty slot, then the stock, where the
    // record gets the current time as its stack timestamp.
    if (boardLogic.Item(Source)) {
        const auto freeCell = boardLogic.TryGetFirstEmptySlot();
        if (!freeCell) {
            record.PutInStackTimestamp = UnixTimestamp::GetTotalMilliseconds();
            player.AddStockedItem(std::move(record), true, true);
            return true;
        }
        // Source follows the item, so the create, the lookup after it and ToString all name the
        // cell it really returns to.
        Source = *freeCell;
    }
    CreateItemCommand create(Source, std::move(record), std::make_shared<Item::SpawnedFromUndoSale>(), callDepth + 1);
    if (!boardLogic.ExecuteCommand(create, false))
        return false;
    // The create built a new item from the record, so the abilities to notify are read from the
    // board again.
    const auto item = boardLogic.Item(Source);
    for (const auto& ability : item->Abilities())
        ability->OnSellUndo();
    return true;
}

std::string SellCommand::ToString() const
{
    return engine::Format("{0}{1}: {2}", Indent(), CommandNames::Sell(), CellText(Source));
}

} // namespace lumvale
