#include "platform/vendors/CrashReportMetadata.h"

namespace engine {

namespace {

std::map<std::string, std::string>& Pairs()
{
    static std::map<std::string, std::string> pairs;
    return pairs;
}

} // namespace

void CrashReportMetadata::Set(const std::string& key, const std::string& value)
{
    Pairs()[key] = value;
}

std::optional<std::string> CrashReportMetadata::Get(const std::string& key)
{
    auto it = Pairs().find(key);
    if (it == Pairs().end())
        return std::nullopt;
    return it->second;
}

const std::map<std::string, std::string>& CrashReportMetadata::All()
{
    return Pairs();
}

void CrashReportMetadata::Clear()
{
    Pairs().clear();
}

} // namespace engine
