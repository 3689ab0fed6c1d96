#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper documents are refused when parsed: copying, printing and comparing a document recurse once
// per level, so a deep one from a file or an answer would overflow the stack.
inline constexpr int MaxJsonDepth = 128;

namespace detail {

[[noreturn]] void ThrowJsonError(const std::string& message);
[[noreturn]] void ThrowTooDeep();
void LogTooDeep();

template <class Json> typename Json::parser_callback_t DepthLimit()
{
    return [](int depth, typename Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)
            && depth >= MaxJsonDepth)
            ThrowTooDeep();
        return true;
    };
}

} // namespace detail

// The one parse for text from a file or the network. Throws nlohmann::json::exception for text that
// is not JSON or is nested deeper than MaxJsonDepth.
template <class Json = nlohmann::json> Json ParseJson(std::string_view text)
{
    return Json::parse(text, detail::DepthLimit<Json>());
}

// As ParseJson, but a document that cannot be read comes back discarded (is_discarded()); a too
// deep one is also logged, since the caller cannot tell it from a syntax error.
template <class Json = nlohmann::json> Json ParseJsonOrDiscarded(std::string_view text)
{
    try {
        return Json::parse(text, detail::DepthLimit<Json>(), false);
    } catch (const nlohmann::json::out_of_range&) {
        detail::LogTooDeep();
        return Json(Json::value_t::discarded);
    }
}

// Parses text; on failure logs one error naming what was being read and returns nothing.
std::optional<nlohmann::json> TryParseJson(std::string_view text, std::string_view what);

namespace detail {

template <class T> inline constexpr bool IsCheckedInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;
template <class T> struct ValueShape {
    static constexpr bool holdsInteger = IsCheckedInteger<T>;
};
template <class U> struct ValueShape<std::optional<U>> {
    static constexpr bool holdsInteger = ValueShape<U>::holdsInteger;
};
template <class U, class A> struct ValueShape<std::vector<U, A>> {
    static constexpr bool holdsInteger = ValueShape<U>::holdsInteger;
};
template <class V, class C, class A> struct ValueShape<std::map<std::string, V, C, A>> {
    static constexpr bool holdsInteger = ValueShape<V>::holdsInteger;
};
template <class V, class H, class E, class A> struct ValueShape<std::unordered_map<std::string, V, H, E, A>> {
    static constexpr bool holdsInteger = ValueShape<V>::holdsInteger;
};
template <class T> struct IsOptional : std::false_type { };
template <class U> struct IsOptional<std::optional<U>> : std::true_type { };
template <class T> struct IsVector : std::false_type { };
template <class U, class A> struct IsVector<std::vector<U, A>> : std::true_type { };

} // namespace detail

// An integer from a file or an answer. A number that is not integral or does not fit T throws
// nlohmann::json::exception, where the library's own conversion would wrap it or, for a float out of
// range, be undefined.
template <std::integral T, class Json> T GetInteger(const Json& j)
{
    if (j.is_number_unsigned()) {
        const auto value = j.template get<std::uint64_t>();
        if (std::in_range<T>(value))
            return static_cast<T>(value);
    } else if (j.is_number_integer()) {
        const auto value = j.template get<std::int64_t>();
        if (std::in_range<T>(value))
            return static_cast<T>(value);
    } else if (j.is_number_float()) {
        const auto value = j.template get<double>();
        // Both bounds are powers of two, so they are exact as doubles.
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);
        if (std::isfinite(value) && std::trunc(value) == value && value >= low && value < high)
            return static_cast<T>(value);
    } else {
        throw nlohmann::json::type_error::create(302, std::string("type must be number, but is ") + j.type_name(), &j);
    }
    throw nlohmann::json::out_of_range::create(406, "number " + j.dump() + " is not an integer in range", &j);
}

// Reads a value into a field as get_to does (null into an optional resets it), except that every
// integer in it, also inside optionals, lists and maps, goes through GetInteger.
template <class T, class Json> void GetValue(const Json& j, T& field)
{
    if constexpr (detail::IsCheckedInteger<T>) {
        field = GetInteger<T>(j);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (j.is_null()) {
            field.reset();
        } else {
            typename T::value_type value {};
            GetValue(j, value);
            field = std::move(value);
        }
    } else if constexpr (!detail::ValueShape<T>::holdsInteger) {
        j.get_to(field);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array())
            throw nlohmann::json::type_error::create(
                302, std::string("type must be array, but is ") + j.type_name(), &j);
        T values;
        values.reserve(j.size());
        for (const auto& entry : j) {
            typename T::value_type value {};
            GetValue(entry, value);
            values.push_back(std::move(value));
        }
        field = std::move(values);
    } else {
        if (!j.is_object())
            throw nlohmann::json::type_error::create(
                302, std::string("type must be object, but is ") + j.type_name(), &j);
        T values;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type value {};
            GetValue(*it, value);
            values.emplace(it.key(), std::move(value));
        }
        field = std::move(values);
    }
}

// The one way a record reads a member: a missing or null member leaves the field as it was, any
// other value is read as GetValue reads it.
template <class T, class Json> void ReadMember(const Json& object, std::string_view key, T& field)
{
    if (auto it = object.find(key); it != object.end() && !it->is_null())
        GetValue(*it, field);
}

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
    if (it == object.end() || it->is_null()) {
        value.reset();
    } else {
        T read {};
        GetValue(*it, read);
        value = std::move(read);
    }
}

namespace detail {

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
