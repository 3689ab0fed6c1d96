/*
 * Collects log lines through a scoped handler for as long as the capture lives, and answers
 * questions about them by scanning the list.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace testsupport {

LogCapture::LogCapture()
    : scope_([this](engine::LogLevel level, std::string_view text) {
        // The text arrives as a view, so it is copied to outlast the call.
        lines_.push_back({ level, std::string(text) });
    })
{ }

int LogCapture::Count(engine::LogLevel level) const
{
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

int LogCapture::Count(engine::LogLevel level, std::string_view fragment) const
{
    // An empty fragment matches each line of the level.
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
        [&](const Line& l) { return l.level == level && l.text.find(fragment) != std::string::npos; }));
}

bool LogCapture::Contains(std::string_view fragment) const
{
    return std::any_of(
        lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

} // namespace testsupport
