#pragma once

#include "platform/core/Log.h"

#include <string>
#include <vector>

namespace testsupport {

// Records every log line written while it lives, instead of printing it.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture();

    const std::vector<Line>& Lines() const { return lines_; }
    int Count(engine::LogLevel level) const;
    // Lines at the given level whose text contains the fragment.
    int Count(engine::LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    engine::ScopedLogHandler scope_;
};

} // namespace testsupport
