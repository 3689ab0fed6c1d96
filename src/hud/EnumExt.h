#pragma once

#include <optional>
#include <string>

namespace lumvale {

// The serialised names enumerations attach to their members. An enumeration takes part by
// declaring, next to itself, `EnumMemberAttrValues(E)` returning a range of {member, name} pairs;
// members without a name are left out of it.
class EnumExt {
public:
    template <class T> static std::optional<std::string> GetEnumMemberAttrValue(T value)
    {
        for (const auto& [member, name] : EnumMemberAttrValues(T {}))
            if (member == value)
                return std::string(name);
        return std::nullopt;
    }
};

} // namespace lumvale
