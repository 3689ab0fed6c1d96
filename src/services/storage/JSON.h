#pragma once

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace orvani {

// JSON text and files. Every file write goes to the "<file>.temp" sibling first and then over the
// target, so a failed write leaves the previous target as it was.
class JSON {
public:
    template <class T> static std::string Serialize(const T& o, bool pretty = false)
    {
        if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
            return pretty ? o.dump(4) : o.dump();
        } else {
            const nlohmann::json j = o;
            return pretty ? j.dump(4) : j.dump();
        }
    }

    // Parse errors reach the caller.
    template <class T> static T Deserialize(std::string_view json) { return Convert<T>(engine::ParseJson(json)); }

    template <class T> static T DeserializeWithExplicitDefaultValue(std::string_view json, T defaultValue)
    {
        if (json.empty())
            return defaultValue;
        try {
            return Convert<T>(engine::ParseJson(json));
        } catch (const std::exception& e) {
            engine::Log::Error("[OVSSDK] Failed to deserialize json string " + std::string(json));
            engine::Log::Exception(e);
            return defaultValue;
        }
    }

    template <class T> static T DeserializeFromFile(const std::filesystem::path& filePath, T defaultValue)
    {
        return FromFile<T>(filePath, std::move(defaultValue), false);
    }

    template <class T> static T DeserializeFromEncryptedFile(const std::filesystem::path& filePath, T defaultValue)
    {
        return FromFile<T>(filePath, std::move(defaultValue), true);
    }

    // Throws when the file cannot be written; the previous target stays as it was.
    template <class T> static void SerializeToFile(const std::filesystem::path& filePath, const T& o)
    {
        WriteText(filePath, Serialize(o, false));
    }

    template <class T> static void SerializeToEncryptedFile(const std::filesystem::path& filePath, const T& o)
    {
        WriteEncryptedText(filePath, Serialize(o, false));
    }

    static void WriteText(const std::filesystem::path& filePath, std::string_view text);
    // The stored bytes of an enciphered file of this text; throws when the cipher fails.
    static std::string EncryptedBytes(std::string_view text);
    // How a key file is replaced, by the remote switch in force now.
    static engine::AtomicFile::WriteOptions FileOptions();
    static void WriteEncryptedText(const std::filesystem::path& filePath, std::string_view text);
    // The plain text of an enciphered file; none for a plain file or any error, without a log line.
    static std::optional<std::string> ReadEncryptedFile(const std::filesystem::path& filePath);
    static void FileMoveWithOverwrite(const std::filesystem::path& sourceFile, const std::filesystem::path& destFile);

    // The remote switch "json_move_serialized_files" and the local-file key text live above this
    // layer; the facade installs where to read them. Unset: copy, and no cipher key.
    static void SetMoveSwitchSource(std::function<bool()> source);
    static void SetEncryptionKeySource(std::function<std::string()> source);
    static bool MoveSerializedFiles();

    // True when the file, its ".temp" sibling or bytes for it waiting in the writer exist.
    static bool Exists(const std::filesystem::path& filePath);

    // The text of a file or its intact ".temp" sibling; none when both are missing (without a log
    // line) or neither is usable. When the file exists but usable answers false on both, the
    // target's bytes are kept aside.
    static std::optional<std::string> ReadFileText(
        const std::filesystem::path& filePath, const std::function<bool(std::string_view)>& usable);

    // A stored file's JSON value (its plain text when encrypted), read through the one reader; the
    // bytes waiting in the writer when there are any.
    struct FileValue {
        engine::AtomicFile::ReadResult result = engine::AtomicFile::ReadResult::Missing;
        nlohmann::json value;
        std::string failure;
    };
    static FileValue ReadJsonFile(const std::filesystem::path& filePath, bool encrypted);

    template <class T> static T Convert(const nlohmann::json& j)
    {
        if constexpr (std::is_same_v<T, nlohmann::json>)
            return j;
        else if constexpr (IsOptional<T>::value)
            return j.is_null() ? T {} : T { Convert<typename T::value_type>(j) };
        else if constexpr (engine::detail::ValueShape<T>::holdsInteger) {
            T value {};
            engine::GetValue(j, value);
            return value;
        } else
            return j.get<T>();
    }

private:
    template <class T> static constexpr bool kNullable = std::is_same_v<T, nlohmann::json>;
    template <class T> struct IsOptional : std::false_type { };
    template <class U> struct IsOptional<std::optional<U>> : std::true_type { };

    template <class T> static T FromFile(const std::filesystem::path& filePath, T defaultValue, bool encrypted)
    {
        if (!Exists(filePath))
            return defaultValue;
        auto file = ReadJsonFile(filePath, encrypted);
        if (file.result == engine::AtomicFile::ReadResult::Missing)
            return defaultValue;
        if (file.result == engine::AtomicFile::ReadResult::Read) {
            try {
                if (!file.value.is_null())
                    return Convert<T>(file.value);
                if constexpr (IsOptional<T>::value || kNullable<T>)
                    return T {};
                file.failure = "the file holds no value";
            } catch (const std::exception& e) {
                file.failure = e.what();
            }
        }
        engine::Log::Error(std::string(encrypted ? "[OVSSDK] Failed to deserialize encrypted json file \""
                                                 : "[OVSSDK] Failed to deserialize json file \"")
            + filePath.string() + "\"");
        engine::Log::Exception(std::runtime_error(file.failure.empty() ? "unreadable file" : file.failure));
        return defaultValue;
    }

    static std::optional<std::string> DecryptBytes(std::string_view bytes);
};

} // namespace orvani
