#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace engine {

namespace detail {

struct FormatArg {
    enum class Kind { Int, UInt, Float, Double, Bool, Char, Text };
    Kind kind = Kind::Text;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    std::string text;
};

template <class T> FormatArg MakeFormatArg(const T& value)
{
    using K = FormatArg::Kind;
    if constexpr (std::is_same_v<T, bool>)
        return { K::Bool, value ? 1 : 0, 0, 0, {} };
    else if constexpr (std::is_same_v<T, char>)
        return { K::Char, 0, 0, 0, std::string(1, value) };
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return { K::Int, static_cast<std::int64_t>(value), 0, 0, {} };
    else if constexpr (std::is_integral_v<T>)
        return { K::UInt, 0, static_cast<std::uint64_t>(value), 0, {} };
    else if constexpr (std::is_same_v<T, float>)
        return { K::Float, 0, 0, static_cast<double>(value), {} };
    else if constexpr (std::is_floating_point_v<T>)
        return { K::Double, 0, 0, static_cast<double>(value), {} };
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return { K::Text, 0, 0, 0, std::string(std::string_view(value)) };
    else {
        static_assert(!std::is_enum_v<T>, "format an enum through its name");
        return { K::Text, 0, 0, 0, fmt::format("{}", value) };
    }
}

std::string FormatComposite(std::string_view composite, std::span<const FormatArg> args);
std::string FormatArgValue(const FormatArg& arg, std::string_view format);

} // namespace detail

// Renders a composite format with the invariant culture: "{index[,alignment][:format]}", "{{" and "}}"
// for braces. Formats: standard N, F, D, E, P, X, G (with precision, either case) and custom patterns
// such as "0", "00", "0.00", "#,##0.#", "0%". A bad placeholder is logged and written out as it stands.
template <class... Args> std::string Format(std::string_view composite, const Args&... args)
{
    const std::array<detail::FormatArg, sizeof...(Args)> list { detail::MakeFormatArg(args)... };
    return detail::FormatComposite(composite, list);
}

// One value with a format string, as "{0:format}" would render it.
template <class T> std::string FormatValue(const T& value, std::string_view format = {})
{
    return detail::FormatArgValue(detail::MakeFormatArg(value), format);
}

} // namespace engine
