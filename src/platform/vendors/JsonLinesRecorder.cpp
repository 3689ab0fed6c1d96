/*
 * Appends JSON values as lines to a file in the data folder and reads them back. Appending goes
 * through Open, which keeps one stream and reopens it when the folder override changes; reading
 * uses its own stream on the path File gives.
 */
#include "platform/vendors/JsonLinesRecorder.h"

#include "platform/core/Json.h"

#include "platform/core/Log.h"
#include "platform/device/Paths.h"

namespace engine {

JsonLinesRecorder::JsonLinesRecorder(std::string fileName)
    : fileName_(std::move(fileName))
{ }

std::filesystem::path JsonLinesRecorder::File() const
{
    return Paths::DataDir() / fileName_;
}

bool JsonLinesRecorder::Open()
{
    auto folder = Paths::DataDirOverride();
    // With no override both optionals are empty and equal, so is_open must be tested too, or
    // nothing would open the first time.
    if (stream_.is_open() && folder == openFor_)
        return true;
    const auto path = File();
    stream_.close();
    stream_.clear();
    stream_.open(path, std::ios::app | std::ios::binary);
    if (!stream_) {
        Log::Error("Cannot open the SDK record file " + path.string());
        openFor_.reset();
        return false;
    }
    openFor_ = std::move(folder);
    openPath_ = path;
    return true;
}

void JsonLinesRecorder::Append(const nlohmann::json& line)
{
    // dump() escapes newlines inside strings, so a value stays on one line.
    AppendLine(line.dump());
}

void JsonLinesRecorder::AppendLine(std::string_view line)
{
    // Buffered like the SDK's own event store; a reader flushes first.
    if (Open())
        stream_ << line << '\n';
}

std::vector<nlohmann::json> JsonLinesRecorder::ReadAll()
{
    if (stream_.is_open())
        stream_.flush();
    std::vector<nlohmann::json> lines;
    std::ifstream in(File(), std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        auto line = engine::ParseJsonOrDiscarded(text);
        if (!line.is_discarded())
            lines.push_back(std::move(line));
    }
    return lines;
}

void JsonLinesRecorder::Clear()
{
    stream_.close();
    openFor_.reset();
    openPath_.clear();
    // The error code overload keeps a missing file from throwing.
    std::error_code error;
    std::filesystem::remove(File(), error);
}

} // namespace engine
