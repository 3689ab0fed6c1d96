#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Key-value preferences: an in-memory map, loaded from one file on construction and written back
// atomically by Save(). A key holds one value of one kind; reading it as another kind gives the
// default. A missing or unusable file starts empty with one error line; its bytes are kept aside.
// One that can be neither read nor moved aside stays in place, and Save refuses for the run.
class Preferences {
public:
    explicit Preferences(std::filesystem::path file);

    // "preferences.json" in the persistent data folder.
    static std::filesystem::path DefaultFile();

    // Keys are looked up as they are given and values written in place, so reading or rewriting a
    // key that is already there allocates nothing (the session's end time is written every second).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    // A NaN or infinite value cannot be saved; it is refused with an error line.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool Save() const;

    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    Value& Slot(std::string_view key);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool writable_ = true;
};

} // namespace engine
