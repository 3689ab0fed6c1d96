/*
 * Serves tunable values from one merged map: the built-in defaults, overlaid with the values
 * stored or fetched last. The first read loads the map through Init; a fetch stores the new
 * values, rebuilds the map and then raises Updated. The typed getters look a key up with Find and
 * pass the JSON value to a converter that returns none when it does not fit, which is where the
 * caller's default comes in.
 */
#include "services/core/RemoteConfig.h"

#include "platform/core/Json.h"

#include "platform/device/Resources.h"
#include "services/storage/SimpleStorage.h"

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace orvani {

namespace {

std::string_view Trim(std::string_view text)
{
    // The cast matters: std::isspace is undefined for a negative char, which bytes above 127 can
    // be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A whole number with an optional sign.
std::optional<long double> ParseWhole(std::string_view text)
{
    // " +42 " gives 42, while "4.0", "-" and an empty text give none. The result is a long double
    // so that a number too big for the target type reaches InRange and is rejected there instead
    // of wrapping.
    text = Trim(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    for (std::size_t j = i; j < text.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(text[j])))
            return std::nullopt;
    return std::strtold(std::string(text).c_str(), nullptr);
}

// A decimal number with optional sign, fraction and exponent.
std::optional<double> ParseReal(std::string_view text)
{
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    // This filter keeps out forms strtod would accept, such as "inf", "nan" and the hexadecimal
    // "0x1F".
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E')
            return std::nullopt;
    // strtod needs a terminated string, which a view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // The end check rejects leftovers such as "1-2"; the finite check rejects an overflow such as
    // "1e999".
    if (end != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The range is checked before the cast because casting an out-of-range floating value to an
// integer is undefined. For int, 3000000000 gives none.
template <class Int> std::optional<Int> InRange(long double value)
{
    if (value < static_cast<long double>(std::numeric_limits<Int>::min())
        || value > static_cast<long double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(value);
}

// Null converts to 0, so a key explicitly set to null overrides the caller's default. Numbers with
// a fraction are rounded, 2.5 to 2 and 3.5 to 4, but a string must be whole: "12.0" gives none
// although the number 12.0 gives 12.
template <class Int> std::optional<Int> ToInteger(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? 1 : 0;
    case nlohmann::json::value_t::null:
        return 0;
    case nlohmann::json::value_t::number_integer:
        return InRange<Int>(static_cast<long double>(value.get<std::int64_t>()));
    case nlohmann::json::value_t::number_unsigned:
        return InRange<Int>(static_cast<long double>(value.get<std::uint64_t>()));
    case nlohmann::json::value_t::number_float: {
        const double real = value.get<double>();
        if (!std::isfinite(real))
            return std::nullopt;
        // Halves go to the even neighbour.
        return InRange<Int>(static_cast<long double>(std::nearbyint(real)));
    }
    case nlohmann::json::value_t::string: {
        const auto whole = ParseWhole(value.get_ref<const std::string&>());
        return whole ? InRange<Int>(*whole) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<float> ToFloat(const nlohmann::json& value)
{
    std::optional<double> real;
    switch (value.type()) {
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? 1.0f : 0.0f;
    case nlohmann::json::value_t::null:
        return 0.0f;
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        real = value.get<double>();
        break;
    case nlohmann::json::value_t::string:
        real = ParseReal(value.get_ref<const std::string&>());
        break;
    default:
        return std::nullopt;
    }
    // Checked as a double before narrowing: 1e39 is a finite double but too big for a float, so it
    // gives none.
    if (!real || !std::isfinite(*real) || std::fabs(*real) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*real);
}

// Numbers are true when not zero, but strings are matched only against the two words, ignoring
// case and outer spaces: " TRUE " is true, while "1" gives none.
std::optional<bool> ToBool(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::boolean:
        return value.get<bool>();
    case nlohmann::json::value_t::null:
        return false;
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return value.get<double>() != 0.0;
    case nlohmann::json::value_t::string: {
        std::string text(Trim(value.get_ref<const std::string&>()));
        for (auto& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (text == "true")
            return true;
        if (text == "false")
            return false;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// A missing document quietly means no defaults; one that is present but malformed is logged as
// well.
RemoteConfig::ValueMap ReadDefaults()
{
    const auto text = engine::Resources().LoadText("RemoteConfig");
    if (!text)
        return {};
    const auto document = engine::ParseJsonOrDiscarded(*text);
    if (document.is_discarded() || !document.is_object()) {
        // Every getter still answers, from its own default.
        engine::Log::Error("[OVSSDK][RemoteConfig] The defaults document \"RemoteConfig\" is not a JSON object; "
                           "using no defaults");
        return {};
    }
    return document.get<RemoteConfig::ValueMap>();
}

} // namespace

void RemoteConfig::Init()
{
    // Find and Generation call this on each read, so the early return is the usual path.
    if (initialized_)
        return;
    std::optional<ValueMap> stored;
    const auto value = SimpleStorage::Instance().LoadJson(SimpleStorageKey);
    if (value && value->is_object())
        stored = value->get<ValueMap>();
    LoadRemoteConfig(stored);
}

// Rebuilds the whole map, so overrides from an earlier call do not linger. With defaults a=1, b=2,
// overrides of b=3 give a=1, b=3; a later call with an empty map gives b=2 again. Pointers handed
// out by Find are invalid afterwards.
void RemoteConfig::LoadRemoteConfig(const std::optional<ValueMap>& overrides)
{
    if (!defaultValues_)
        defaultValues_ = ReadDefaults();
    values_ = { defaultValues_->begin(), defaultValues_->end() };
    if (overrides)
        for (const auto& [key, value] : *overrides)
            values_[key] = value;
    // Set here and not in Init, so a fetch that arrives before the first read is not overwritten
    // by a later load from storage.
    initialized_ = true;
    // One counter shared by all instances makes the numbers differ between them. The first one
    // given out is 1.
    static std::atomic<std::uint64_t> generations { 0 };
    generation_ = ++generations;
}

void RemoteConfig::NewValuesFetched(std::optional<ValueMap> fetchedValues)
{
    if (!fetchedValues)
        return;
    // Written before the new values count, so the write follows the switches now in force. A
    // failed write keeps the values for this run only: the session goes on with them.
    try {
        SimpleStorage::Instance().Save(SimpleStorageKey, *fetchedValues);
        storeFailing_ = false;
    } catch (const std::exception& error) {
        // Only the first of several failed writes in a row is logged; a successful write arms the
        // message again.
        if (!storeFailing_)
            engine::Log::Error(std::string("[OVSSDK][RemoteConfig] The fetched values are not stored (") + error.what()
                + "); they are in force until the app closes");
        storeFailing_ = true;
    }
    LoadRemoteConfig(fetchedValues);
    // Raised last, so a listener that calls a getter already reads the new values.
    Updated.Invoke();
}

std::uint64_t RemoteConfig::Generation()
{
    Init();
    return generation_;
}

const nlohmann::json* RemoteConfig::Find(std::string_view key)
{
    Init();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// The default covers both a missing key and a value ToBool cannot convert; the number getters
// below work the same way.
bool RemoteConfig::GetBoolWithExplicitDefaultValue(std::string_view key, bool defaultValue)
{
    const auto* value = Find(key);
    return value ? ToBool(*value).value_or(defaultValue) : defaultValue;
}

int RemoteConfig::GetIntWithExplicitDefaultValue(std::string_view key, int defaultValue)
{
    const auto* value = Find(key);
    return value ? ToInteger<int>(*value).value_or(defaultValue) : defaultValue;
}

std::int64_t RemoteConfig::GetLongWithExplicitDefaultValue(std::string_view key, std::int64_t defaultValue)
{
    const auto* value = Find(key);
    return value ? ToInteger<std::int64_t>(*value).value_or(defaultValue) : defaultValue;
}

float RemoteConfig::GetFloatWithExplicitDefaultValue(std::string_view key, float defaultValue)
{
    const auto* value = Find(key);
    return value ? ToFloat(*value).value_or(defaultValue) : defaultValue;
}

// A null value gives none even when a default was passed. Other types are not turned into text:
// the number 42 gives the default, not "42".
std::optional<std::string> RemoteConfig::GetStringWithExplicitDefaultValue(
    const std::string& key, std::optional<std::string> defaultValue)
{
    const auto* value = Find(key);
    if (!value)
        return defaultValue;
    if (value->is_null())
        return std::nullopt;
    if (value->is_string())
        return value->get<std::string>();
    return defaultValue;
}

// All or nothing: one element that does not convert gives the whole default. [1, "2", 3.5] reads
// as 1, 2, 4, and an empty array stays empty instead of giving the default.
std::vector<int> RemoteConfig::GetIntArray(const std::string& key, std::vector<int> defaultValue)
{
    const auto* value = Find(key);
    if (!value || !value->is_array())
        return defaultValue;
    std::vector<int> result;
    result.reserve(value->size());
    for (const auto& element : *value) {
        const auto number = ToInteger<int>(element);
        if (!number)
            return defaultValue;
        result.push_back(*number);
    }
    return result;
}

void RemoteConfig::LogObjectFailure(const std::string& key, const std::exception& error)
{
    engine::Log::Error("[OVSSDK][RemoteConfig] Failed to deserialize json object for key \"" + key + "\"");
    engine::Log::Exception(error);
}

} // namespace orvani
