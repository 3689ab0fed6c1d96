#include "services/liveops/LiveOpsJSON.h"

#include "platform/device/AtomicFile.h"

#include <system_error>

namespace orvani::liveops {

bool JSON::ReadFile(const std::filesystem::path& filePath, const std::function<void(const std::string&)>& parse)
{
    std::error_code error;
    if (!std::filesystem::exists(filePath, error)
        && !std::filesystem::exists(engine::AtomicFile::TempPath(filePath), error))
        return false;
    return engine::AtomicFile::Read(filePath, [&](std::string_view bytes) {
        try {
            parse(std::string(bytes));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    });
}

bool JSON::WriteFile(const std::filesystem::path& filePath, const std::string& text)
{
    return engine::AtomicFile::Write(filePath, text);
}

} // namespace orvani::liveops
