#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

// A fresh, empty folder under the system temporary folder, removed with everything in it when the
// object goes away. Give every test its own.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

    // Writes bytes to a file inside the folder (creating sub-folders); returns its full path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const;
    // The bytes of a file inside the folder, or nullopt when it cannot be read.
    std::optional<std::string> Read(const std::filesystem::path& relative) const;
    bool Exists(const std::filesystem::path& relative) const;

private:
    std::filesystem::path path_;
};

} // namespace testsupport
