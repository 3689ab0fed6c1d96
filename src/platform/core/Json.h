#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

// Parses text; on failure logs one error naming what was being read and returns nothing.
std::optional<nlohmann::json> TryParseJson(std::string_view text, std::string_view what);

// Writes the member only when the value is set.
template <class T> void WriteOptional(nlohmann::json& object, const char* key, const std::optional<T>& value)
{
    if (value)
        object[key] = *value;
}

// A missing or null member reads as unset.
template <class T> void ReadOptional(const nlohmann::json& object, const char* key, std::optional<T>& value)
{
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        value.reset();
    else
        value = it->template get<T>();
}

namespace detail {

[[noreturn]] void ThrowJsonError(const std::string& message);

template <class E, std::size_t N>
const char* EnumToName(E value, const std::pair<E, const char*> (&names)[N], const char* type)
{
    for (const auto& [e, name] : names)
        if (e == value)
            return name;
    ThrowJsonError(std::string(type) + " has no name for value " + std::to_string(static_cast<long long>(value)));
}

template <class E, std::size_t N>
E EnumFromName(const nlohmann::json& json, const std::pair<E, const char*> (&names)[N], const char* type)
{
    if (!json.is_string())
        ThrowJsonError(std::string(type) + " must be written as a name, found " + json.dump());
    const auto& text = json.template get_ref<const std::string&>();
    for (const auto& [e, name] : names)
        if (text == name)
            return e;
    ThrowJsonError("unknown " + std::string(type) + " \"" + text + "\"");
}

} // namespace detail

// Writes an enum as its name and rejects unknown names (as nlohmann::json::exception). Use in the
// enum's namespace: LUMVALE_JSON_ENUM(Color, { { Color::Red, "Red" }, { Color::Blue, "Blue" } })
#define LUMVALE_JSON_ENUM(ENUM_TYPE, ...)                                                                              \
    inline void to_json(nlohmann::json& json, const ENUM_TYPE& value)                                                  \
    {                                                                                                                  \
        static const std::pair<ENUM_TYPE, const char*> names[] = __VA_ARGS__;                                          \
        json = ::engine::detail::EnumToName(value, names, #ENUM_TYPE);                                                 \
    }                                                                                                                  \
    inline void from_json(const nlohmann::json& json, ENUM_TYPE& value)                                                \
    {                                                                                                                  \
        static const std::pair<ENUM_TYPE, const char*> names[] = __VA_ARGS__;                                          \
        value = ::engine::detail::EnumFromName(json, names, #ENUM_TYPE);                                               \
    }

// Records of one family chosen by their "type" member. Each record type needs to_json/from_json and a
// default constructor; Base needs a virtual destructor.
template <class Base> class JsonTypes {
public:
    template <class Derived> JsonTypes& Add(std::string type)
    {
        readers_[type] = [](const nlohmann::json& json) -> std::unique_ptr<Base> {
            auto record = std::make_unique<Derived>();
            from_json(json, *record);
            return record;
        };
        writers_[std::type_index(typeid(Derived))] = { type, [](const Base& record) {
                                                          nlohmann::json json;
                                                          to_json(json, static_cast<const Derived&>(record));
                                                          return json;
                                                      } };
        return *this;
    }

    // Throws nlohmann::json::exception when "type" is missing or unknown, or the record is malformed.
    std::unique_ptr<Base> Read(const nlohmann::json& json) const
    {
        auto type = json.find("type");
        if (type == json.end() || !type->is_string())
            detail::ThrowJsonError("record without a \"type\": " + json.dump());
        auto reader = readers_.find(type->template get<std::string>());
        if (reader == readers_.end())
            detail::ThrowJsonError("unknown record type \"" + type->template get<std::string>() + "\"");
        return reader->second(json);
    }

    nlohmann::json Write(const Base& record) const
    {
        auto writer = writers_.find(std::type_index(typeid(record)));
        if (writer == writers_.end())
            detail::ThrowJsonError(std::string("record type not registered: ") + typeid(record).name());
        nlohmann::json json = writer->second.second(record);
        json["type"] = writer->second.first;
        return json;
    }

private:
    std::map<std::string, std::function<std::unique_ptr<Base>(const nlohmann::json&)>, std::less<>> readers_;
    std::map<std::type_index, std::pair<std::string, std::function<nlohmann::json(const Base&)>>> writers_;
};

} // namespace engine
