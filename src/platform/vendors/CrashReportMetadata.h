#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

// The engine's own crash-report metadata: pairs attached to any crash report the engine writes.
class CrashReportMetadata {
public:
    static void Set(const std::string& key, const std::string& value);
    static std::optional<std::string> Get(const std::string& key);
    static const std::map<std::string, std::string>& All();
    static void Clear();
};

} // namespace engine
