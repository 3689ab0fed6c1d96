#pragma once

#include <string_view>

namespace engine {

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past
// U+10FFFF. The JSON writer refuses any other text, so text from a file is checked before it is kept.
bool IsValidUtf8(std::string_view text);

} // namespace engine
