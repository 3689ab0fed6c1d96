/*
 * Plays haptic pulses through the Android component set in the scene, gated by a switch kept in
 * preferences. Awake publishes the component in a shared handle and loads the switch, so Instance
 * leads to this object only after that. Trigger checks the switch, maps the feedback kind and
 * pulses.
 */
#include "services/core/HapticFeedback.h"

#include "services/storage/PreferencesEx.h"

namespace orvani {

namespace {

engine::Handle<HapticFeedback>& InstanceHandle()
{
    static engine::Handle<HapticFeedback> instance;
    return instance;
}

} // namespace

HapticFeedback* HapticFeedback::Instance()
{
    return InstanceHandle().Get();
}

void HapticFeedback::Awake()
{
    // The last component to wake takes over the handle.
    InstanceHandle() = this;
    const bool stored = PreferencesEx::GetBool(HapticFeedbackEnabledPrefsKey, true);
    if (stored != hapticFeedbackEnabled_) {
        hapticFeedbackEnabled_ = stored;
        PreferencesEx::SetBool(HapticFeedbackEnabledPrefsKey, stored);
    }
}

void HapticFeedback::SetHapticFeedbackEnabled(bool enabled)
{
    if (enabled == hapticFeedbackEnabled_)
        return;
    hapticFeedbackEnabled_ = enabled;
    PreferencesEx::SetBool(HapticFeedbackEnabledPrefsKey, enabled);
    PreferencesEx::Store().Save();
}

void HapticFeedback::Trigger(HapticFeedbackType feedbackType)
{
    if (!hapticFeedbackEnabled_)
        return;
    // With no component set, the call quietly does nothing.
    if (auto* android = androidHaptic.Get())
        android->Pulse(GetAndroidFeedbackType(feedbackType));
}

AndroidHapticFeedback::AndroidFeedbackType HapticFeedback::GetAndroidFeedbackType(HapticFeedbackType type)
{
    switch (type) {
    case HapticFeedbackType::ImpactHeavy:
        return AndroidHapticFeedback::AndroidFeedbackType::KeyboardTap;
    case HapticFeedbackType::ImpactMedium:
        return AndroidHapticFeedback::AndroidFeedbackType::LongPress;
    // ImpactLight, Success, Warning and Failure share this kind.
    default:
        return AndroidHapticFeedback::AndroidFeedbackType::VirtualKey;
    }
}

int HapticFeedback::GetIOSFeedbackType(HapticFeedbackType type)
{
    const int value = static_cast<int>(type);
    // Kinds 1 to 5 move up by one, so Failure (5) gives 6; ImpactLight (0) and values out of range
    // give 1.
    return value >= 1 && value <= 5 ? value + 1 : 1;
}

} // namespace orvani
