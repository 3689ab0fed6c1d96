/*
 * Shows a label's text one character at a time by raising the label's visible-character limit from
 * a coroutine, with a wait after each step that depends on punctuation. Starting always cancels
 * the reveal in progress, so one loop at a time drives the label. Disabling the component stops
 * the reveal, and enabling it begins again from the first character.
 */
#include "hud/TypewriterEffect.h"

#include "platform/core/Awaitables.h"
#include "platform/scene/GameObject.h"

namespace lumvale {

void TypewriterEffect::Awake()
{
    label_ = GetComponent<engine::Label>();
    // The waits are fixed when the element is made.
    characterWait_ = characterDuration;
    punctuationWait_ = punctuationDuration;
    sentenceWait_ = endOfSentenceDuration;
}

void TypewriterEffect::OnEnable()
{
    StartTypewriter();
}

void TypewriterEffect::OnDisable()
{
    // Reveal clears writing_ only when it reaches its own end, so code that cancels it clears the
    // flag itself.
    printRoutine_.Cancel();
    writing_ = false;
}

float TypewriterEffect::WaitAfter(char32_t character, char32_t next) const
{
    // In "?!" the '?' gets only the character wait and the '!' the sentence wait, so the pair
    // pauses once.
    if ((character == U'.' || character == U'!' || character == U'?') && next != U'!' && next != U'?')
        return sentenceWait_;
    if (character == U',' || character == U'-' || character == U':' || character == U';')
        return punctuationWait_;
    return characterWait_;
}

void TypewriterEffect::StartTypewriter()
{
    printRoutine_.Cancel();
    writing_ = false;
    if (!label_)
        return;
    printRoutine_.Run(Reveal(this, printRoutine_.Token()));
}

engine::Task<> TypewriterEffect::Reveal(TypewriterEffect* self, engine::CancellationToken token)
{
    self->writing_ = true;
    const auto& glyphs = self->label_->Glyphs();
    const int length = static_cast<int>(glyphs.size());
    for (int i = 0; i < length; ++i) {
        self->label_->SetMaxVisibleCharacters(i + 1);
        // Nothing follows the last glyph, so there is no wait, and i + 1 below stays in range.
        if (i == length - 1)
            break;
        const auto& current = self->label_->Glyphs();
        const char32_t next = current[static_cast<std::size_t>(i + 1)].codepoint;
        co_await engine::Delay(self->WaitAfter(current[static_cast<std::size_t>(i)].codepoint, next), token);
    }
    self->writing_ = false;
}

void TypewriterEffect::FastForward()
{
    printRoutine_.Cancel();
    writing_ = false;
    if (label_)
        label_->SetMaxVisibleCharacters(-1);
}

void TypewriterEffect::SetText(std::string_view text, bool typewriter)
{
    if (label_)
        label_->SetText(text);
    if (typewriter)
        StartTypewriter();
    else
        FastForward();
}

} // namespace lumvale
