#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

// Secrets (the session token and the like) in their own file, readable and writable by the owner
// only (0600). Every change is written at once. Values never reach the log; lines name keys only.
// A file that cannot be read starts empty and is kept aside; one that cannot be moved aside either
// stays in place, and every change is refused for the run.
class SecureStore {
public:
    explicit SecureStore(std::filesystem::path file);

    // "secure.json" in the persistent data folder.
    static std::filesystem::path DefaultFile();

    std::optional<std::string> Get(const std::string& key) const;
    bool Has(const std::string& key) const;
    // Set and Delete answer whether the change reached the file.
    bool Set(const std::string& key, std::string value);
    bool Delete(const std::string& key);
    bool DeleteAll();

    const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    bool Save() const;

    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
    bool writable_ = true;
};

} // namespace engine
