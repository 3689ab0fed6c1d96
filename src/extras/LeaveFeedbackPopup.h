#pragma once

#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>

namespace lumvale {

// Follows a no on the rate-us question: offers an e-mail to support.
class LeaveFeedbackPopup : public UIScreen<EmptyIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    void OnClickClose();
    void OnClickYes();
    void OnClickNo();

protected:
    void OnScreenLoading() override;
};

} // namespace lumvale
