#pragma once

#include "board/BaseCommand.h"

#include <memory>

namespace lumvale {

class Inventory;
class Item;

// Puts a stored item, the same object, back onto a free cell.
class TakeOutFromInventoryCommand final : public BaseCommand {
public:
    TakeOutFromInventoryCommand(std::shared_ptr<Item> item, Cell cell, std::int32_t callDepth = 0);

    void Inject(const BoardServices& services) override;
    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

private:
    std::shared_ptr<Item> item_;
    Cell cell_;
    Inventory* inventory_ = nullptr;
};

} // namespace lumvale
