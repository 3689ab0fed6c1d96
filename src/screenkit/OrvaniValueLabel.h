#pragma once

#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIEvent.h"
#include "screenkit/OrvaniValueNotificationLabel.h"

#include <cstdint>
#include <limits>
#include <string>

namespace lumvale {

// An integer on a label that, when asked to animate, counts from the shown value to the new one,
// optionally with thousands separators, fixed-width digits and the change shown beside it.
class OrvaniValueLabel : public engine::Component {
public:
    // What previousValue holds before any text was written.
    static constexpr std::int64_t NoValue = std::numeric_limits<std::int32_t>::min();

    OrvaniValueNotificationLabel* notificationLabel = nullptr;
    float duration = 0.2f;
    bool monospaceFont = false;
    bool useCommaSeparatorFormat = false;
    float monospaceWidth = 0.6f;
    float commaSeparatorMonospaceWidth = 0.3f;
    // Values whose size reaches this are shown in three figures and a unit ("12.3M", "2.14B"),
    // so a counter of fixed width holds any 32-bit balance; 0 always shows every digit.
    std::int64_t compactFrom = 0;
    // Raised whenever the shown text changes, except the first time.
    engine::UIEvent<> onValueChanged;

    void SetValue(std::int32_t value, bool animate) { SetValue(static_cast<std::int64_t>(value), animate); }
    void SetValue(std::int64_t value, bool animate);

    std::int64_t CurrentValue() const { return currentValue_; }
    bool IsUpdating() const { return isUpdating_; }
    const std::string& CurrentValueString() const { return currentValueString_; }
    // The text for a value under this label's format settings.
    std::string Format(std::int64_t value) const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    static engine::Task<> Count(OrvaniValueLabel* self, engine::CancellationToken token);
    engine::Label* Label();
    void UpdateText();

    bool displayNotification_ = false;
    std::int64_t initialValue_ = 0;
    std::int64_t startingValue_ = 0;
    std::int64_t previousValue_ = NoValue;
    std::int64_t currentValue_ = 0;
    std::int64_t targetValue_ = 0;
    bool isUpdating_ = false;
    float elapsedTime_ = 0;
    std::string currentValueString_;
    engine::Label* label_ = nullptr;
    engine::TaskScope counting_;
};

} // namespace lumvale
