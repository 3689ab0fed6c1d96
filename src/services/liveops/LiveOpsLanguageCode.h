#pragma once

#include <string>

namespace orvani::liveops {

// The device language in language-region form, by the same rule as the platform services' reader.
class LanguageCode {
public:
    static std::string Get();
};

} // namespace orvani::liveops
