#pragma once

#include "platform/core/Json.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>
#include <utility>

// Member helpers for the saved and configured records: a member that is missing or null keeps the
// field's current value, and an unset optional is not written at all. Integers are read checked: a
// number that is not integral or does not fit the field makes the record unreadable.
namespace lumvale::recordjson {

template <class T> void Read(const nlohmann::json& j, std::string_view name, T& field)
{
    engine::ReadMember(j, name, field);
}

template <class T> void WriteIfSet(nlohmann::json& j, std::string_view name, const std::optional<T>& field)
{
    if (field)
        j[std::string(name)] = *field;
}

} // namespace lumvale::recordjson
