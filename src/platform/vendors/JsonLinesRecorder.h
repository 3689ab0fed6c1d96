#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a vendor SDK stand-in did, one compact JSON object per line, appended to a file in the
// persistent data folder (followed when the data folder changes).
class JsonLinesRecorder {
public:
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
    std::filesystem::path openPath_;
    std::ofstream stream_;
};

} // namespace engine
