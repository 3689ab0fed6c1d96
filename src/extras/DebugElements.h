#pragma once

#include "platform/core/Event.h"
#include "platform/ui/InputField.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The models a debug list shows. Screens build them in code; the views subscribe to their events
// and call their handlers on user input, so a model knows nothing of its view.
namespace orvani::ui::debugelements {

class IElementModel {
public:
    virtual ~IElementModel() = default;
};

using ElementModels = std::vector<std::shared_ptr<IElementModel>>;

class BaseElementModelWithLabelText : public IElementModel {
public:
    const std::string& LabelText() const { return labelText_; }
    // An unchanged text raises nothing.
    void SetLabelText(std::string text);

    engine::Event<const std::string&> OnLabelTextChanged;

private:
    std::string labelText_;
};

class Button final : public BaseElementModelWithLabelText {
public:
    std::function<void()> OnClick;
    engine::Event<bool> OnInteractableChanged;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);

private:
    bool interactable_ = true;
};

class Toggle final : public BaseElementModelWithLabelText {
public:
    // The screen's reaction to a user switch; never called for a value set from code.
    std::function<void(bool)> OnValueChangedHandler;
    engine::Event<bool> OnValueSetWithoutNotify;
    engine::Event<bool> OnValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

private:
    bool isOn_ = false;
};

class Label final : public IElementModel {
public:
    // "{0}" takes TextToCopy.
    std::string LabelTextFormat;
    // The value shown and copied; empty copies nothing.
    std::string TextToCopy;
    std::function<void()> OnCopied;
};

class Slider final : public BaseElementModelWithLabelText {
public:
    float Min = 0;
    float Max = 1;
    bool WholeNumbers = false;
    // A composite format with one placeholder for the value; empty shows the plain number.
    std::string Format;
    std::function<void(float)> OnValueChangedHandler;

    float Value() const { return value_; }
    // A value approximately equal to the current one changes nothing.
    void SetValue(float value);

private:
    float value_ = 0;
};

class InputField final : public BaseElementModelWithLabelText {
public:
    engine::InputField::ContentType ContentType = engine::InputField::ContentType::Standard;
    std::function<void(const std::string&)> OnEndEditHandler;
    engine::Event<const std::string&> OnValueChanged;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);

private:
    std::string text_;
};

class Dropdown final : public BaseElementModelWithLabelText {
public:
    // The index and the option's text, after a user pick.
    std::function<void(std::int32_t, const std::string&)> OnValueChanged;
    std::vector<std::string> Options;
    // Raised by every SetCurrentIndex, changed or not.
    engine::Event<> CurrentIndexChanged;

    std::int32_t CurrentIndex() const { return currentIndex_; }
    void SetCurrentIndex(std::int32_t index);
    // The view storing a user pick: no CurrentIndexChanged, which would set the control back.
    void StoreIndex(std::int32_t index) { currentIndex_ = index; }

private:
    std::int32_t currentIndex_ = 0;
};

} // namespace orvani::ui::debugelements
