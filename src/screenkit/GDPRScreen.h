#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/PointerEvents.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/KitAnalytics.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>
#include <string_view>

namespace lumvale {

// The GDPR consent screen: its text carries links to the policies; only the accept button stores
// consent, any other close (the back key) leaves the answer unstored.
class GDPRScreen : public UIScreen<EmptyIntent>, public engine::IPointerClickHandler {
public:
    // Set by the template.
    engine::Label* text = nullptr;

    // The stock screen on a canvas of its own: a title, the consent text with its links and the
    // accept button, over a backdrop that takes every touch.
    static std::shared_ptr<const ScreenTemplate> Template();

    // Bound to the accept button.
    void OnClickAccept();
    void OnPointerClick(engine::PointerEventData& data) override;
    virtual void AcceptGDPR();

    // Only absolute http and https addresses are opened from the text.
    static bool IsOpenableLink(std::string_view link);

protected:
    void OnScreenLoaded() override;

private:
    const KitAnalytics::Payload gdprTypePayload_ { { "type", "gdpr_popup" } };
};

} // namespace lumvale
