/*
 * Builds the list afresh from the configuration on each call, one entry per expert in file order.
 */
#include "progression/ExpertItemLines.h"

namespace lumvale {

std::vector<IItemExperts::ExpertLine> ExpertItemLines::ExpertLines() const
{
    std::vector<ExpertLine> lines;
    for (const auto& expert : configs_.Experts())
        lines.push_back({ expert.Id, expert.ItemLineId });
    return lines;
}

} // namespace lumvale
