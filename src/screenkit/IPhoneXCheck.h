#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace lumvale {

// Moves or resizes its element by a fixed amount while the device has a safe area at the top (or
// bottom), and takes the amount back when it goes; never applied twice.
class IPhoneXCheck : public engine::Component {
public:
    enum class Mode {
        Position = 0,
        PreferredHeight = 1,
        TopPadding = 2,
        BottomPadding = 3,
        LayoutGroupTopPadding = 4,
        LayoutGroupBottomPadding = 5,
        Height = 6,
        MinHeight = 7,
        Width = 8,
    };
    enum class SafeArea { NotSet = 0, Top = 1, Bottom = 2 };

    // Designer settings.
    Mode mode = Mode::Position;
    SafeArea safeArea = SafeArea::Top;
    // Canvas units.
    float padding = 0;

    bool AdjustmentEnabled() const { return adjustmentEnabled; }
    // Applies or takes back the adjustment for the given answer.
    void UpdateAdjustment(bool newValue);
    // Applies the adjustment to every element of the scene that does not have it yet.
    static void ForceApply();

protected:
    void Start() override;
    void OnDestroy() override;
    virtual void DoAdjustment(float offset);

    bool adjustmentEnabled = false;

private:
    bool NeedToApplyAdjustment() const;
    void OnScreenChanged();

    engine::Subscription screenChanged_;
};

} // namespace lumvale
