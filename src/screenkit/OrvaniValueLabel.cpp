/*
 * Shows an integer as text and, when animated, moves it to its target over several frames.
 * SetValue records the start and target, then either writes the text at once or leaves it to
 * Count, which recomputes currentValue_ each frame. An animated call during a running count
 * changes the shared start, target and elapsed time instead of starting a second count. Both write
 * through UpdateText, which skips an unchanged value.
 */
#include "screenkit/OrvaniValueLabel.h"

#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "platform/scene/GameObject.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

namespace lumvale {

namespace {

// Digits grouped by three with ",", a leading "-" for negatives.
std::string GroupThousands(std::int64_t value)
{
    const std::string digits = std::to_string(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    std::string out = digits.substr(0, sign);
    const std::size_t count = digits.size() - sign;
    for (std::size_t i = 0; i < count; ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 gets one before the
        // 2 and one before the 5.
        if (i > 0 && (count - i) % 3 == 0)
            out += ',';
        out += digits[sign + i];
    }
    return out;
}

// Three figures, cut rather than rounded so a balance never reads as more than it is.
std::string Compact(std::int64_t value)
{
    // Negated as unsigned because the smallest 64-bit value has no positive counterpart.
    const std::uint64_t size = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    constexpr std::pair<std::uint64_t, char> units[] { { 1'000'000'000'000'000'000, 'E' },
        { 1'000'000'000'000'000, 'P' }, { 1'000'000'000'000, 'T' }, { 1'000'000'000, 'B' }, { 1'000'000, 'M' },
        { 1'000, 'K' } };
    for (const auto& [unit, letter] : units) {
        if (size < unit)
            continue;
        std::uint64_t divisor = unit;
        int decimals = 0;
        // 12345678 starts at 12 in millions, so one step to a divisor of 100000 gives 123, and a
        // point before the last digit makes 12.3M.
        while (size / divisor < 100 && decimals < 2) {
            divisor /= 10;
            ++decimals;
        }
        std::string digits = std::to_string(size / divisor);
        if (decimals > 0)
            digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
        return (value < 0 ? "-" : "") + digits + letter;
    }
    return std::to_string(value);
}

} // namespace

void OrvaniValueLabel::Awake()
{
    // Read once here, so a notification label assigned after Awake is not used.
    displayNotification_ = notificationLabel != nullptr;
    previousValue_ = NoValue;
}

engine::Label* OrvaniValueLabel::Label()
{
    if (!label_)
        label_ = GetComponent<engine::Label>();
    return label_;
}

void OrvaniValueLabel::SetValue(std::int64_t value, bool animate)
{
    targetValue_ = value;
    startingValue_ = currentValue_;
    if (animate && GetGameObject().ActiveInHierarchy()) {
        if (displayNotification_) {
            // The first start is kept while a count runs, so the notification shows the whole
            // change: 100 to 150, then to 180 before the count ends, shows +80.
            if (!isUpdating_)
                initialValue_ = startingValue_;
            notificationLabel->ShowValue(targetValue_ - initialValue_);
        }
        elapsedTime_ = 0;
        if (!isUpdating_)
            counting_.Run(Count(this, counting_.Token()));
        return;
    }
    currentValue_ = targetValue_;
    UpdateText();
}

engine::Task<> OrvaniValueLabel::Count(OrvaniValueLabel* self, engine::CancellationToken token)
{
    self->isUpdating_ = true;
    // A duration of 0 skips the loop, so the division below never sees it.
    while (self->elapsedTime_ < self->duration) {
        const float fraction = self->elapsedTime_ / self->duration;
        // From 100 to 200, 0.05 s into a duration of 0.2 s gives 100 + 25 = 125. Floor rounds a
        // falling count down, so it can reach its target before the time is up.
        self->currentValue_ = self->startingValue_
            + static_cast<std::int64_t>(std::floor(
                static_cast<double>(fraction) * static_cast<double>(self->targetValue_ - self->startingValue_)));
        self->UpdateText();
        self->elapsedTime_ += engine::FrameLoop::Current().GetClock().DeltaTime();
        co_await engine::NextFrame(token);
    }
    if (self->displayNotification_ && self->notificationLabel->HasCloseAnimation())
        self->notificationLabel->HideValue();
    co_await engine::NextFrame(token);
    self->currentValue_ = self->targetValue_;
    self->UpdateText();
    self->isUpdating_ = false;
}

void OrvaniValueLabel::OnDisable()
{
    // A hidden label stops counting; it shows the target so the next count starts afresh.
    if (!isUpdating_)
        return;
    counting_.Cancel();
    // Cleared here because a cancelled count may not reach its own reset, and SetValue starts no
    // new count while this is set.
    isUpdating_ = false;
    currentValue_ = targetValue_;
    UpdateText();
}

std::string OrvaniValueLabel::Format(std::int64_t value) const
{
    const bool compact = compactFrom > 0 && (value >= compactFrom || value <= -compactFrom);
    const std::string text = compact ? Compact(value)
        : useCommaSeparatorFormat    ? GroupThousands(value)
                                     : std::to_string(value);
    if (!monospaceFont)
        return text;
    const std::string digitTag = fmt::format("<mspace={:.7g}em>", monospaceWidth);
    const std::string separatorTag = fmt::format("<mspace={:.7g}em>,", commaSeparatorMonospaceWidth);
    std::string out;
    std::size_t begin = 0;
    // Commas get their own width and each run between them reopens the digit width: 1,234 becomes
    // digit tag, 1, separator tag with its comma, digit tag, 234.
    while (true) {
        const std::size_t comma = text.find(',', begin);
        out += digitTag;
        out += std::string_view(text).substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        if (comma == std::string::npos)
            break;
        out += separatorTag;
        begin = comma + 1;
    }
    return out;
}

void OrvaniValueLabel::UpdateText()
{
    // Compares values, not text, so changing a format setting alone does not refresh the label.
    if (previousValue_ == currentValue_)
        return;
    currentValueString_ = Format(currentValue_);
    if (engine::Label* target = Label())
        target->SetText(currentValueString_);
    if (previousValue_ != NoValue)
        onValueChanged.Invoke();
    previousValue_ = currentValue_;
}

} // namespace lumvale
