#pragma once

#include "platform/scene/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

#include <string>

namespace engine {

class Label;

// A one-line text entry: a click focuses it, typed text and Backspace edit it, Return or a
// click elsewhere ends the edit (onEndEdit). One field holds the focus at a time.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    ContentType contentType = ContentType::Standard;
    // Shows the text.
    Handle<Label> textComponent;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    // The field being edited; none when no field holds the focus.
    static InputField* Focused();

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const { return Focused() == this; }

    void Focus();
    // Ends the edit of the focused field, if any.
    static void EndFocusedEdit();
    // Typed text for the focused field; characters the content type refuses are dropped.
    void Type(const std::string& typed);
    void Backspace();

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Accepts(char c, const std::string& before) const;
    void ShowText();

    std::string text_;
};

} // namespace engine
