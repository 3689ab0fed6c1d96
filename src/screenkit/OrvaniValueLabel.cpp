#include "screenkit/OrvaniValueLabel.h"

#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "platform/scene/GameObject.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>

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
        if (i > 0 && (count - i) % 3 == 0)
            out += ',';
        out += digits[sign + i];
    }
    return out;
}

} // namespace

void OrvaniValueLabel::Awake()
{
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
    while (self->elapsedTime_ < self->duration) {
        const float fraction = self->elapsedTime_ / self->duration;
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
    isUpdating_ = false;
    currentValue_ = targetValue_;
    UpdateText();
}

std::string OrvaniValueLabel::Format(std::int64_t value) const
{
    const std::string text = useCommaSeparatorFormat ? GroupThousands(value) : std::to_string(value);
    if (!monospaceFont)
        return text;
    const std::string digitTag = fmt::format("<mspace={:.7g}em>", monospaceWidth);
    const std::string separatorTag = fmt::format("<mspace={:.7g}em>,", commaSeparatorMonospaceWidth);
    std::string out;
    std::size_t begin = 0;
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
