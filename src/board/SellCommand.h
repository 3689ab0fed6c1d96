#pragma once

#include "board/BaseCommand.h"
#include "board/ItemData.h"

#include <optional>

namespace lumvale {

class IBoardPlayer;
class IBoardReports;
class ItemCatalog;
class ResourceController;

// Sells the item of a cell for its sell price. The one command that can be undone: once, and
// only while the player still holds what the sale paid.
class SellCommand final : public BaseCommand {
public:
    SellCommand(Cell cell, ResourceController& resourceController, std::int32_t callDepth = 0);

    void Inject(const BoardServices& services) override;
    bool Execute(BoardLogic& boardLogic) override;
    bool Undo(BoardLogic& boardLogic) override;
    std::string ToString() const override;

    // The cell of the sale; an undo onto a taken cell moves it to the cell the item returns to.
    Cell Source;

private:
    ResourceController& resourceController_;
    IBoardPlayer* playerModel_ = nullptr;
    const ItemCatalog* catalog_ = nullptr;
    IBoardReports* reports_ = nullptr;
    std::optional<ItemData> sold_; // the record while an undo can bring it back
};

} // namespace lumvale
