#pragma once

#include "platform/core/Task.h"
#include "screenkit/SimplePopupIntent.h"

namespace lumvale {

// A simple popup's content as a native dialog: true for yes; a two-button dialog closed any other
// way (no, or dismissed) answers no. The intent's actions run as the answer says.
class NativeSimplePopup {
public:
    static engine::Task<bool> Show(SimplePopupIntent intent);
};

} // namespace lumvale
