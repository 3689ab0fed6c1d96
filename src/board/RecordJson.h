#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

// Member helpers for the saved and configured records: a member that is missing or null keeps the
// field's current value, and an unset optional is not written at all.
namespace lumvale::recordjson {

template <class T> void Read(const nlohmann::json& j, std::string_view name, T& field)
{
    auto it = j.find(name);
    if (it != j.end() && !it->is_null())
        it->get_to(field);
}

template <class T> void Read(const nlohmann::json& j, std::string_view name, std::optional<T>& field)
{
    auto it = j.find(name);
    if (it != j.end() && !it->is_null())
        field = it->template get<T>();
}

template <class T> void WriteIfSet(nlohmann::json& j, std::string_view name, const std::optional<T>& field)
{
    if (field)
        j[std::string(name)] = *field;
}

} // namespace lumvale::recordjson
