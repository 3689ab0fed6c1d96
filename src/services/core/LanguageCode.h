#pragma once

#include <string>

namespace orvani {

// The device language in language-region form.
class LanguageCode {
public:
    static constexpr const char* EnglishDefaultCode = "en-US";
    static std::string Get();
};

} // namespace orvani
