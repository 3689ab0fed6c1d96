#pragma once

#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>

namespace lumvale {

// A wait indicator over everything, shown while an action runs; it has no behaviour of its own.
class LoadingScreen : public UIScreen<EmptyIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();
};

} // namespace lumvale
