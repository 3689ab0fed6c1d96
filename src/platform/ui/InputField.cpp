/*
 * Keeps the text of one-line entry fields and the single process-wide handle that says which of
 * them is being edited. Typing and Backspace build a changed copy and pass it to SetText, which
 * updates the label and then raises onValueChanged. Focus moves by first ending the previous
 * field's edit.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/Label.h"

namespace engine {

namespace {

Handle<InputField>& FocusedHandle()
{
    static Handle<InputField> focused;
    return focused;
}

} // namespace

InputField* InputField::Focused()
{
    return FocusedHandle().Get();
}

void InputField::SetText(std::string text)
{
    if (text == text_)
        return;
    text_ = std::move(text);
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text)
{
    text_ = std::move(text);
    ShowText();
}

void InputField::Focus()
{
    if (IsFocused())
        return;
    EndFocusedEdit();
    FocusedHandle() = this;
}

void InputField::EndFocusedEdit()
{
    auto* field = Focused();
    if (!field)
        return;
    // Focus is cleared before the event, so a listener already sees no focused field.
    FocusedHandle() = nullptr;
    field->onEndEdit.Invoke(field->text_);
}

bool InputField::Accepts(char c, const std::string& before) const
{
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        return false;
    if (contentType != ContentType::IntegerNumber)
        return true;
    // A minus is accepted only as the first character: typing 1-2 into an empty field gives 12.
    return (c >= '0' && c <= '9') || (c == '-' && before.empty());
}

void InputField::Type(const std::string& typed)
{
    std::string text = text_;
    for (char c : typed)
        if (Accepts(c, text))
            text.push_back(c);
    SetText(std::move(text));
}

void InputField::Backspace()
{
    if (text_.empty())
        return;
    std::string text = text_;
    // Drops the whole last UTF-8 character.
    std::size_t end = text.size() - 1;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a three-byte character
    // loses all three.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.erase(end);
    SetText(std::move(text));
}

void InputField::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable())
        Focus();
}

void InputField::OnDisable()
{
    if (IsFocused())
        EndFocusedEdit();
    Selectable::OnDisable();
}

void InputField::OnDestroy()
{
    // Drops the focus without raising onEndEdit, unlike OnDisable.
    if (IsFocused())
        FocusedHandle() = nullptr;
}

void InputField::ShowText()
{
    if (auto* label = textComponent.Get())
        label->SetText(text_);
}

} // namespace engine
