#pragma once

namespace lumvale {

class BoardLogic;
struct BoardServices;

// One change of the board, run by BoardLogic::ExecuteCommand.
class ICommand {
public:
    virtual ~ICommand() = default;

    // True when it took effect.
    virtual bool Execute(BoardLogic& boardLogic) = 0;
    virtual bool Undo(BoardLogic& boardLogic) = 0;
    // Receives the scene's services before it runs; most commands need none.
    virtual void Inject(const BoardServices&) { }
};

} // namespace lumvale
