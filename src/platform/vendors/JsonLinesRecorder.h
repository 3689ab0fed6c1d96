#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a vendor SDK stand-in did, one compact JSON object per line, appended to a file in the
// persistent data folder (followed when the data folder changes). A file that would grow past
// MaxBytes is moved to "<name>.1" (replacing the one before) and started over, so the records of
// every launch do not pile up.
class JsonLinesRecorder {
public:
    static constexpr std::uintmax_t MaxBytes = 1024 * 1024;

    explicit JsonLinesRecorder(std::string fileName);

    void Append(const nlohmann::json& line);
    // A line that already is compact JSON.
    void AppendLine(std::string_view line);
    std::filesystem::path File() const;
    // Every line of the current file; lines that do not parse are skipped.
    std::vector<nlohmann::json> ReadAll();
    // Starts the current file over.
    void Clear();

private:
    bool Open();

    std::string fileName_;
    // The data folder the open file was chosen for; asked of Paths only when it changes.
    std::optional<std::filesystem::path> openFor_;
    std::uint64_t checkedAt_ = 0;
    std::filesystem::path openPath_;
    std::ofstream stream_;
    std::uintmax_t size_ = 0;
};

} // namespace engine
