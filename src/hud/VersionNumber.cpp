/*
 * Turns dotted version texts into lists of numbers and compares those from the left, so that 1.10
 * ranks above 1.9, as it would not in a plain text comparison.
 */
#include "hud/VersionNumber.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace lumvale {

namespace {

std::vector<long long> Parts(std::string_view version)
{
    std::vector<long long> parts;
    std::size_t start = 0;
    while (start <= version.size()) {
        // After the last dot find returns npos, which min turns into the end of the text; start
        // then passes the size and the loop stops.
        const auto end = std::min(version.find('.', start), version.size());
        const auto part = version.substr(start, end - start);
        long long value = 0;
        const auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check rejects 3b, which from_chars alone would read as 3. Negative numbers and
        // those too large for long long also become 0.
        if (error != std::errc {} || rest != part.data() + part.size() || value < 0) {
            engine::Log::Warning("Version \"" + std::string(version) + "\" has a part that is not a number (\""
                + std::string(part) + "\"); it counts as 0");
            value = 0;
        }
        parts.push_back(value);
        start = end + 1;
    }
    return parts;
}

} // namespace

int CompareVersions(std::string_view a, std::string_view b)
{
    const auto left = Parts(a);
    const auto right = Parts(b);
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const auto l = i < left.size() ? left[i] : 0;
        const auto r = i < right.size() ? right[i] : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

} // namespace lumvale
