#pragma once

namespace lumvale {

// The intent of a screen that takes no input; such a screen receives no intent object.
struct EmptyIntent { };

} // namespace lumvale
