#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "services/core/AndroidHapticFeedback.h"

namespace orvani {

enum class HapticFeedbackType {
    ImpactLight = 0,
    ImpactMedium = 1,
    ImpactHeavy = 2,
    Success = 3,
    Warning = 4,
    Failure = 5
};

// The scene's haptics with the player's stored switch.
class HapticFeedback : public engine::Component {
public:
    static constexpr const char* HapticFeedbackEnabledPrefsKey = "OVS_HapticFeedback_HapticFeedbackEnabled";

    static HapticFeedback* Instance();

    // Set in the scene.
    engine::Handle<AndroidHapticFeedback> androidHaptic;

    bool HapticFeedbackEnabled() const { return hapticFeedbackEnabled_; }
    // A different value is stored and flushed to disk at once; the same value writes nothing.
    void SetHapticFeedbackEnabled(bool enabled);

    void Trigger(HapticFeedbackType feedbackType);

    static AndroidHapticFeedback::AndroidFeedbackType GetAndroidFeedbackType(HapticFeedbackType type);
    // The iOS kinds, ImpactLight 1 to Failure 6.
    static int GetIOSFeedbackType(HapticFeedbackType type);

protected:
    void Awake() override;

private:
    bool hapticFeedbackEnabled_ = true;
};

} // namespace orvani
