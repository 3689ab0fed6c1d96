#pragma once

#include "board/BaseCommand.h"
#include "board/Item.h"

#include <memory>

namespace lumvale {

// Takes the item off its cell and off the tick list.
class DestroyCommand final : public BaseCommand {
public:
    DestroyCommand(Cell cell, std::shared_ptr<const Item::Event> cause, std::int32_t callDepth = 0);

    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

private:
    Cell cell_;
    std::shared_ptr<const Item::Event> cause_;
};

} // namespace lumvale
