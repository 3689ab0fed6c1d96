#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Key-value preferences: an in-memory map, loaded from one file on construction and written back
// atomically by Save(). A key holds one value of one kind; reading it as another kind gives the
// default. A missing or unusable file starts empty with one error line; its bytes are kept aside.
class Preferences {
public:
    explicit Preferences(std::filesystem::path file);

    // "preferences.json" in the persistent data folder.
    static std::filesystem::path DefaultFile();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;

    void SetInt(const std::string& key, int value);
    // A NaN or infinite value cannot be saved; it is refused with an error line.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool Save() const;

    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
};

} // namespace engine
