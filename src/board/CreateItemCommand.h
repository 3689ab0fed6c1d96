#pragma once

#include "board/BaseCommand.h"
#include "board/Item.h"
#include "board/ItemData.h"

#include <memory>

namespace lumvale {

class ItemCatalog;
class ItemRegistry;

// Puts a new item made from the record into an empty cell. Locked cells are not refused (the saved
// board and the starting grid place items in them), but only items in open cells are discovered.
class CreateItemCommand final : public BaseCommand {
public:
    CreateItemCommand(Cell cell, ItemData record, std::shared_ptr<const Item::Event> cause, std::int32_t callDepth = 0);
    CreateItemCommand(std::int32_t x, std::int32_t y, ItemData record, std::shared_ptr<const Item::Event> cause,
        std::int32_t callDepth = 0)
        : CreateItemCommand(Cell { x, y }, std::move(record), std::move(cause), callDepth)
    { }

    void Inject(const BoardServices& services) override;
    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

private:
    Cell cell_;
    ItemData record_;
    std::shared_ptr<const Item::Event> cause_;
    const Item::Factory* itemFactory_ = nullptr;
    ItemRegistry* itemRegistry_ = nullptr;
    const ItemCatalog* catalog_ = nullptr;
};

} // namespace lumvale
