#pragma once

#include "platform/core/Json.h"
#include "platform/core/Log.h"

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
        const nlohmann::json j = o;
        return pretty ? j.dump(4) : j.dump();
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
    static void WriteEncryptedText(const std::filesystem::path& filePath, std::string_view text);
    // The plain text of an enciphered file; none for a plain file or any error, without a log line.
    static std::optional<std::string> ReadEncryptedFile(const std::filesystem::path& filePath);
    static void FileMoveWithOverwrite(const std::filesystem::path& sourceFile, const std::filesystem::path& destFile);

    // The remote switch "json_move_serialized_files" and the local-file key text live above this
    // layer; the facade installs where to read them. Unset: copy, and no cipher key.
    static void SetMoveSwitchSource(std::function<bool()> source);
    static void SetEncryptionKeySource(std::function<std::string()> source);
    static bool MoveSerializedFiles();

    // The text of a file or its intact ".temp" sibling; none when both are missing. When the file
    // exists but parse answers false on both, the target's bytes are kept aside.
    static std::optional<std::string> ReadFileText(
        const std::filesystem::path& filePath, const std::function<bool(std::string_view)>& usable);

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
        std::optional<T> value;
        std::string failure;
        const auto tryParse = [&](std::string_view bytes) {
            try {
                std::string plain;
                if (encrypted) {
                    auto text = DecryptBytes(bytes);
                    if (!text)
                        throw std::runtime_error("not an enciphered file");
                    plain = std::move(*text);
                } else {
                    plain = std::string(bytes);
                }
                auto j = plain.empty() ? nlohmann::json() : engine::ParseJson(plain);
                if (j.is_null()) {
                    if constexpr (IsOptional<T>::value || kNullable<T>) {
                        value = T {};
                        return true;
                    }
                    throw std::runtime_error("the file holds no value");
                }
                value = Convert<T>(j);
                return true;
            } catch (const std::exception& e) {
                failure = e.what();
                return false;
            }
        };
        ReadFileText(filePath, tryParse);
        if (value)
            return std::move(*value);
        engine::Log::Error(std::string(encrypted ? "[OVSSDK] Failed to deserialize encrypted json file \""
                                                 : "[OVSSDK] Failed to deserialize json file \"")
            + filePath.string() + "\"");
        engine::Log::Exception(std::runtime_error(failure.empty() ? "unreadable file" : failure));
        return defaultValue;
    }

    static bool Exists(const std::filesystem::path& filePath);
    static std::optional<std::string> DecryptBytes(std::string_view bytes);
};

} // namespace orvani
