#pragma once

#include "board/BaseCommand.h"
#include "platform/core/Event.h"

#include <functional>

namespace lumvale {

class IBoardReports;
class ItemCatalog;
struct ItemConfig;

// Merges the item at source onto the equal item at destination: both go, the next item of the
// line appears at destination, the cells around it open and the merging record's bonus items
// spawn nearest the emptied source. Everything is checked before either input is destroyed.
class MergeCommand final : public BaseCommand {
public:
    MergeCommand(Cell source, Cell destination, std::int32_t callDepth = 0);

    // Raised after every successful merge.
    static inline engine::Event<> Merged;

    void Inject(const BoardServices& services) override;
    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

private:
    void SpawnBonusItems(BoardLogic& boardLogic, const ItemConfig& mergingConfig);

    Cell source_;
    Cell destination_;
    const ItemCatalog* catalog_ = nullptr;
    IBoardReports* reports_ = nullptr;
    std::function<double()> nextRandom_;
};

} // namespace lumvale
