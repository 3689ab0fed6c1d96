/*
 * Connects debug element models to on-screen controls and builds the rows that hold them. Each
 * function in views creates an inactive row, stores the control in the view and routes the
 * control's event to the view's handler. SetModel later shows the row and calls Init, which copies
 * the model's state into the control and, for most views, subscribes to changes. User input
 * travels the other way, through the handlers to the model's callbacks. Model values are mostly
 * written without notifying, so that they do not come back as user input.
 */
#include "extras/DebugElementViews.h"

#include "extras/ExtrasViews.h"
#include "platform/core/Format.h"
#include "platform/device/Clipboard.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/OrvaniToggle.h"
#include "screenkit/Theme.h"

namespace orvani::ui::debugelements {

// Writes the current text once and then follows changes. The subscription captures this, so Unbind
// has to drop it before the view changes its model or goes away. A view without a label is
// allowed.
template <class TModel> void BaseElementViewWithLabelText<TModel>::Init()
{
    labelTextChanged_ = this->model_->OnLabelTextChanged.Subscribe([this](const std::string& text) {
        if (label)
            label->SetText(text);
    });
    if (label)
        label->SetText(this->model_->LabelText());
}

// Needs button to be set before SetModel; unlike the label, it is not checked for null.
void ButtonElementView::Init()
{
    BaseElementViewWithLabelText<debugelements::Button>::Init();
    button->SetInteractable(model_->Interactable());
    interactableChanged_
        = model_->OnInteractableChanged.Subscribe([this](bool interactable) { button->SetInteractable(interactable); });
}

// An override has to call the base version as well, since that one releases the label text
// subscription.
void ButtonElementView::Unbind()
{
    interactableChanged_.Reset();
    BaseElementViewWithLabelText<debugelements::Button>::Unbind();
}

void ButtonElementView::OnButtonClicked()
{
    // The model is null until the first SetModel, and OnClick may be unset; the click is then
    // ignored.
    if (model_ && model_->OnClick)
        model_->OnClick();
}

void ToggleElementView::Init()
{
    BaseElementViewWithLabelText<debugelements::Toggle>::Init();
    GetGameObject().SetActive(true);
    // Set silently, or binding a model would look like a user switch and call the screen's
    // handler.
    toggle->SetIsOnWithoutNotify(model_->IsOn());
    setWithoutNotify_
        = model_->OnValueSetWithoutNotify.Subscribe([this](bool on) { toggle->SetIsOnWithoutNotify(on); });
    valueChanged_ = model_->OnValueChanged.Subscribe([this](bool) {
        // The model's state, not the event's value: a handler may have changed it back meanwhile.
        // The toggle's own listeners hear it; the screen's handler is for user switches only.
        applyingModel_ = true;
        // This notifies the toggle's listeners, OnToggleChanged among them. While applyingModel_
        // is true, that method returns before it calls the handler or writes to the model again.
        toggle->SetIsOn(model_->IsOn());
        applyingModel_ = false;
    });
}

void ToggleElementView::Unbind()
{
    setWithoutNotify_.Reset();
    valueChanged_.Reset();
    BaseElementViewWithLabelText<debugelements::Toggle>::Unbind();
}

void ToggleElementView::OnToggleChanged(bool isOn)
{
    if (!model_ || applyingModel_)
        return;
    // The screen reacts first and can still read the old state from the model.
    if (model_->OnValueChangedHandler)
        model_->OnValueChangedHandler(isOn);
    model_->SetIsOn(isOn);
}

// Reads the model once and subscribes to nothing, so a later change to its text shows only after
// the next SetModel.
void LabelElementView::Init()
{
    label->SetText(engine::Format(model_->LabelTextFormat, model_->TextToCopy));
}

// Copies the bare TextToCopy and not the formatted caption. OnCopied runs after the clipboard is
// set, and an empty text does neither.
void LabelElementView::OnLabelClicked()
{
    if (!model_ || model_->TextToCopy.empty())
        return;
    engine::Clipboard::Current().SetText(model_->TextToCopy);
    if (model_->OnCopied)
        model_->OnCopied();
}

void InputFieldElementView::Init()
{
    BaseElementViewWithLabelText<debugelements::InputField>::Init();
    inputField->contentType = model_->ContentType;
    // Silent here and in the subscription below, so text coming from the model is not reported as
    // an edit.
    inputField->SetTextWithoutNotify(model_->Text());
    valueChanged_
        = model_->OnValueChanged.Subscribe([this](const std::string& text) { inputField->SetTextWithoutNotify(text); });
}

void InputFieldElementView::Unbind()
{
    valueChanged_.Reset();
    BaseElementViewWithLabelText<debugelements::InputField>::Unbind();
}

// The entered text goes to the handler only. This view does not write it to the model, so storing
// it is up to the handler.
void InputFieldElementView::OnEndEdit(const std::string& text)
{
    if (model_ && model_->OnEndEditHandler)
        model_->OnEndEditHandler(text);
}

void SliderElementView::Init()
{
    BaseElementViewWithLabelText<debugelements::Slider>::Init();
    binding_ = true;
    // The limits go in before the value, so that the value meets its own model's range: a value of
    // 50 in 0 to 100 should not be set against limits left by an earlier model.
    slider->SetMinValue(model_->Min);
    slider->SetMaxValue(model_->Max);
    slider->SetWholeNumbers(model_->WholeNumbers);
    slider->SetValueWithoutNotify(model_->Value());
    binding_ = false;
    // The silent set above does not reach OnSliderChanged, so the number has to be written here.
    ShowValueText(model_->Value());
}

void SliderElementView::OnSliderChanged(float value)
{
    // The control's limits are set from the model during Init; those changes are not the user's.
    if (!model_ || binding_)
        return;
    // The value is passed to the handler and shown, but not written to the model by this view.
    if (model_->OnValueChangedHandler)
        model_->OnValueChangedHandler(value);
    ShowValueText(value);
}

// An empty Format falls back to the engine's plain rendering of the number. The value text is
// optional.
void SliderElementView::ShowValueText(float value)
{
    if (textValue)
        textValue->SetText(model_->Format.empty() ? engine::FormatValue(value) : engine::Format(model_->Format, value));
}

void DropdownElementView::Init()
{
    BaseElementViewWithLabelText<debugelements::Dropdown>::Init();
    // A view can be bound again, so the previous model's options must go first. The index is set
    // last, when the options it refers to are in place.
    dropdown->ClearOptions();
    dropdown->AddOptions(model_->Options);
    dropdown->SetValueWithoutNotify(model_->CurrentIndex());
    // The event carries no index, so the handler reads the current one from the model.
    currentIndexChanged_
        = model_->CurrentIndexChanged.Subscribe([this] { dropdown->SetValueWithoutNotify(model_->CurrentIndex()); });
}

void DropdownElementView::Unbind()
{
    currentIndexChanged_.Reset();
    BaseElementViewWithLabelText<debugelements::Dropdown>::Unbind();
}

void DropdownElementView::OnDropdownChanged(int index)
{
    if (!model_)
        return;
    // Only an index with an option behind it reaches the handler: with three options, 0 to 2. The
    // handler runs before StoreIndex, so it can still read the previous index from the model.
    if (model_->OnValueChanged && index >= 0 && index < static_cast<int>(model_->Options.size()))
        model_->OnValueChanged(index, model_->Options[static_cast<std::size_t>(index)]);
    model_->StoreIndex(index);
}

namespace views {

namespace {

// The offsets below are measured from the row's centre, so the row's edges lie at -450 and 450.
constexpr float RowWidth = 900;
constexpr float RowHeight = 96;

// The row starts inactive and is shown by SetModel, so a view without a model is not visible. The
// LayoutElement states the preferred size for a parent layout, and each view keeps a pointer to
// it.
engine::GameObject& Row(engine::Transform& parent, const std::string& name)
{
    auto& rect = lumvale::extrasviews::Node(parent, name, { 0, 0 }, { RowWidth, RowHeight });
    rect.Stretch();
    auto& object = rect.GetGameObject();
    object.SetActive(false);
    auto& layout = object.AddComponent<engine::LayoutElement>();
    layout.preferredHeight = RowHeight;
    layout.preferredWidth = RowWidth;
    return object;
}

// The offset puts the caption's left edge 10 inside the row whatever its width. For 680 it is -450
// + 340 + 10 = -100, so the caption spans -440 to 240.
engine::Label& Caption(engine::Transform& row, float width)
{
    auto& caption = lumvale::extrasviews::Text(
        row, "Caption", "", { -RowWidth / 2 + width / 2 + 10, 0 }, { width, RowHeight }, lumvale::Theme::Type::Compact);
    caption.SetAlignment(engine::TextAlignment::Left);
    return caption;
}

} // namespace

ButtonElementView& Button(engine::Transform& parent)
{
    auto& row = Row(parent, "ButtonView");
    auto& view = row.AddComponent<ButtonElementView>();
    view.layoutElement = row.GetComponent<engine::LayoutElement>();
    auto& button
        = lumvale::ControlTemplates::Button(row.GetTransform(), "Button", "", { RowWidth - 20, RowHeight - 12 });
    // Activates the button within its row; nothing shows yet, because the row itself is still
    // inactive.
    button.GetGameObject().SetActive(true);
    // View and button belong to the same row, so the listener can hold the view by reference.
    button.onClick.AddListener([&view] { view.OnButtonClicked(); });
    view.button = &button;
    view.label = &lumvale::extrasviews::ButtonLabel(button);
    view.label->SetFontSize(lumvale::Theme::Type::Label);
    return view;
}

ToggleElementView& Toggle(engine::Transform& parent)
{
    auto& row = Row(parent, "ToggleView");
    auto& view = row.AddComponent<ToggleElementView>();
    view.layoutElement = row.GetComponent<engine::LayoutElement>();
    view.label = &Caption(row.GetTransform(), 680);
    auto& toggle = lumvale::ControlTemplates::Toggle(row.GetTransform(), "Toggle");
    // Centred at 360, to the right of the caption, which ends at 240.
    static_cast<engine::RectTransform&>(toggle.GetTransform()).SetAnchoredPosition({ RowWidth / 2 - 90, 0 });
    toggle.GetGameObject().SetActive(true);
    toggle.onValueChanged.AddListener([&view](bool on) { view.OnToggleChanged(on); });
    view.toggle = &toggle;
    return view;
}

LabelElementView& Label(engine::Transform& parent)
{
    auto& row = Row(parent, "LabelView");
    auto& view = row.AddComponent<LabelElementView>();
    view.layoutElement = row.GetComponent<engine::LayoutElement>();
    row.AddComponent<engine::Image>().color = lumvale::Theme::Palette::Row();
    // The button component sits on the row itself and not on a child, so the entire row acts as
    // the copy button.
    auto& button = row.AddComponent<engine::Button>();
    button.onClick.AddListener([&view] { view.OnLabelClicked(); });
    view.button = &button;
    view.label = &Caption(row.GetTransform(), RowWidth - 20);
    view.label->SetFontSize(lumvale::Theme::Type::Amount);
    return view;
}

InputFieldElementView& InputField(engine::Transform& parent)
{
    auto& row = Row(parent, "InputFieldView");
    auto& view = row.AddComponent<InputFieldElementView>();
    view.layoutElement = row.GetComponent<engine::LayoutElement>();
    view.label = &Caption(row.GetTransform(), 520);
    // Centred at 260 and 360 wide, the box spans 80 to 440 and begins where the 520-wide caption
    // ends.
    auto& box = lumvale::extrasviews::Node(row.GetTransform(), "Input", { RowWidth / 2 - 190, 0 }, { 360, 76 });
    box.GetGameObject().AddComponent<engine::Image>().color = lumvale::Theme::Palette::Entry();
    auto& field = box.GetGameObject().AddComponent<engine::InputField>();
    auto& text = lumvale::extrasviews::Text(box, "Text", "", { 0, 0 }, { 340, 76 }, lumvale::Theme::Type::Compact);
    field.textComponent = &text;
    // Listens to the end of an edit and not to each keystroke, so the handler gets finished text.
    field.onEndEdit.AddListener([&view](const std::string& entered) { view.OnEndEdit(entered); });
    view.inputField = &field;
    return view;
}

SliderElementView& Slider(engine::Transform& parent)
{
    auto& row = Row(parent, "SliderView");
    auto& view = row.AddComponent<SliderElementView>();
    view.layoutElement = row.GetComponent<engine::LayoutElement>();
    view.label = &Caption(row.GetTransform(), 300);
    // The track spans -120 to 300, between the caption, which ends at -140, and the value text,
    // which begins at 315.
    auto& track = lumvale::extrasviews::Node(row.GetTransform(), "Slider", { 90, 0 }, { 420, 36 });
    track.GetGameObject().AddComponent<engine::Image>().color = lumvale::Theme::Palette::Track();
    auto& fill = lumvale::extrasviews::Node(track, "Fill", { 0, 0 }, { 0, 0 });
    fill.SetOffsetMin({ 0, 0 });
    fill.SetOffsetMax({ 0, 0 });
    auto& fillImage = fill.GetGameObject().AddComponent<engine::Image>();
    fillImage.color = lumvale::Theme::Palette::SliderFill();
    // The fill lies over the track; with its raycasts off, pointer hits go to the track, which
    // carries the Slider.
    fillImage.raycastTarget = false;
    auto& slider = track.GetGameObject().AddComponent<engine::Slider>();
    slider.fillRect = &fill;
    slider.onValueChanged.AddListener([&view](float value) { view.OnSliderChanged(value); });
    view.slider = &slider;
    view.textValue = &lumvale::extrasviews::Text(
        row.GetTransform(), "Value", "", { RowWidth / 2 - 70, 0 }, { 130, RowHeight }, lumvale::Theme::Type::Amount);
    return view;
}

DropdownElementView& Dropdown(engine::Transform& parent)
{
    auto& row = Row(parent, "DropdownView");
    auto& view = row.AddComponent<DropdownElementView>();
    view.layoutElement = row.GetComponent<engine::LayoutElement>();
    view.label = &Caption(row.GetTransform(), 440);
    // The box spans 20 to 440, leaving 20 after the caption, which ends at 0.
    auto& box = lumvale::extrasviews::Node(row.GetTransform(), "Dropdown", { RowWidth / 2 - 220, 0 }, { 420, 76 });
    box.GetGameObject().AddComponent<engine::Image>().color = lumvale::Theme::Palette::Entry();
    auto& dropdown = box.GetGameObject().AddComponent<engine::Dropdown>();
    dropdown.captionText
        = &lumvale::extrasviews::Text(box, "Label", "", { 0, 0 }, { 400, 76 }, lumvale::Theme::Type::Amount);
    dropdown.onValueChanged.AddListener([&view](int index) { view.OnDropdownChanged(index); });
    view.dropdown = &dropdown;
    return view;
}

} // namespace views

} // namespace orvani::ui::debugelements
