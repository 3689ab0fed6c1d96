#pragma once

#include "board/Cell.h"
#include "board/ICommand.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lumvale {

class BaseCommand : public ICommand {
public:
    explicit BaseCommand(std::int32_t callDepth = 0)
        : callDepth(callDepth)
    { }

    // Both throw std::logic_error "not implemented" here.
    bool Execute(BoardLogic& boardLogic) override;
    bool Undo(BoardLogic& boardLogic) override;

    // The command's log line.
    virtual std::string ToString() const = 0;

    std::int32_t CallDepth() const { return callDepth; }

protected:
    // One tab per nesting level.
    std::string Indent() const { return std::string(static_cast<std::size_t>(std::max(callDepth, 0)), '\t'); }
    // Writes ToString to the debug log; the text is only built while debug logs are on.
    void LogStart() const;

    static std::string CellText(Cell cell);
    template <class T> static T& Need(T* service, std::string_view what)
    {
        if (!service)
            throw std::logic_error("board command run without " + std::string(what));
        return *service;
    }

    std::int32_t callDepth;
};

} // namespace lumvale
