#pragma once

#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"
#include "platform/ui/Label.h"

#include <string_view>

namespace lumvale {

// Reveals a label's text one character at a time, pausing longer after punctuation and at the end
// of a sentence.
class TypewriterEffect : public engine::Component {
public:
    float characterDuration = 0.02f;
    float punctuationDuration = 0.06f;
    float endOfSentenceDuration = 0.15f;

    void SetText(std::string_view text, bool typewriter);
    void StartTypewriter();
    void FastForward();
    bool IsWriting() const { return writing_; }

    // The wait after a character, given the one that follows (0 when none).
    float WaitAfter(char32_t character, char32_t next) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Task<> Reveal(TypewriterEffect* self, engine::CancellationToken token);

    engine::Label* label_ = nullptr;
    float characterWait_ = 0, punctuationWait_ = 0, sentenceWait_ = 0;
    bool writing_ = false;
    engine::TaskScope printRoutine_;
};

} // namespace lumvale
