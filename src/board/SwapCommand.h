#pragma once

#include "board/BaseCommand.h"

namespace lumvale {

class IBoardCamera;

// Trades the contents of two cells; with one of them empty, a plain move. Lock flags are not
// consulted: the board input never drops onto a locked cell.
class SwapCommand final : public BaseCommand {
public:
    SwapCommand(Cell source, Cell destination, std::int32_t level = 0);

    void Inject(const BoardServices& services) override;
    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

    // The nesting level the caller gave; the command's own depth stays 0.
    std::int32_t Level() const { return level_; }

private:
    Cell source_;
    Cell destination_;
    std::int32_t level_;
    const IBoardCamera* camera_ = nullptr;
};

} // namespace lumvale
