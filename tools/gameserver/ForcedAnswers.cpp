/*
 * Keeps at most one scripted answer per endpoint, with one mutex around each access to the map.
 * Setting an endpoint again replaces its answer and its remaining count.
 */
#include "gameserver/ForcedAnswers.h"

namespace gameserver {

void ForcedAnswers::Set(const std::string& endpoint, ForcedAnswer answer)
{
    std::lock_guard lock(mutex_);
    answers_[endpoint] = std::move(answer);
}

void ForcedAnswers::Clear(const std::string& endpoint)
{
    std::lock_guard lock(mutex_);
    answers_.erase(endpoint);
}

void ForcedAnswers::ClearAll()
{
    std::lock_guard lock(mutex_);
    answers_.clear();
}

std::optional<ForcedAnswer> ForcedAnswers::Take(std::string_view endpoint)
{
    std::lock_guard lock(mutex_);
    auto found = answers_.find(endpoint);
    if (found == answers_.end())
        return std::nullopt;
    // Copied before the entry can be erased. With times 1 the count drops to 0 and the entry goes;
    // with times 0 it is never counted down.
    ForcedAnswer answer = found->second;
    if (answer.times > 0 && --found->second.times == 0)
        answers_.erase(found);
    return answer;
}

} // namespace gameserver
