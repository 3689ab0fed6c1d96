/*
 * Keeps a list of option texts with one chosen index, and builds a temporary object tree to pick
 * from. Value changes go through Set, which clamps, refreshes the caption and then notifies;
 * clearing resets the index directly and raises no event. A click toggles between Show and Hide,
 * and list_ alone decides whether the list counts as open.
 */
#include "platform/ui/Dropdown.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Dropdown::ClearOptions()
{
    options_.clear();
    Hide();
    value_ = 0;
    ShowCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options)
{
    options_.insert(options_.end(), options.begin(), options.end());
    // The chosen index may have had no text until now, as after ClearOptions().
    ShowCaption();
}

void Dropdown::SetValue(int value)
{
    Set(value, true);
}

void Dropdown::SetValueWithoutNotify(int value)
{
    Set(value, false);
}

void Dropdown::Set(int value, bool notify)
{
    // The empty case is split off because std::clamp needs its upper bound not to be below the
    // lower one, and size - 1 would be -1.
    const int clamped = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    ShowCaption();
    // The comparison uses the clamped value: with three options and index 2 chosen, SetValue(9)
    // stays at 2 and raises nothing. Listeners run last, so they already read the new Value().
    if (changed && notify)
        onValueChanged.Invoke(value_);
}

void Dropdown::ShowCaption()
{
    if (auto* caption = captionText.Get())
        caption->SetText(value_ < static_cast<int>(options_.size()) ? options_[value_] : std::string());
}

void Dropdown::Show()
{
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable())
        return;
    auto& list = GameObject::Create("Dropdown List", &GetTransform());
    auto& listRect = list.AddComponent<RectTransform>();
    const float height = itemHeight * static_cast<float>(options_.size());
    listRect.SetAnchors({ 0, 0 }, { 1, 0 });
    // A top pivot on the parent's bottom edge makes the list hang below the control. Three options
    // at 80 units give a height of 240.
    listRect.SetPivot({ 0.5f, 1 });
    listRect.SetAnchoredPosition({ 0, 0 });
    listRect.SetSizeDelta({ 0, height });
    list.AddComponent<Image>().color = Color::White();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        auto& row = GameObject::Create("Item " + std::to_string(i) + ": " + options_[i], &listRect);
        auto& rowRect = row.AddComponent<RectTransform>();
        rowRect.SetAnchors({ 0, 1 }, { 1, 1 });
        rowRect.SetPivot({ 0.5f, 1 });
        // Rows hang from the list's top edge and y points up, so row 2 sits at -160.
        rowRect.SetAnchoredPosition({ 0, -itemHeight * static_cast<float>(i) });
        rowRect.SetSizeDelta({ 0, itemHeight });
        row.AddComponent<Image>().color
            = static_cast<int>(i) == value_ ? Color::FromBytes(220, 230, 245) : Color::White();
        // The index is captured by value because i changes as the loop goes on. The value is set
        // before Hide(), so value listeners run before this handler closes the list.
        row.AddComponent<Button>().onClick.AddListener([this, index = static_cast<int>(i)] {
            SetValue(index);
            Hide();
        });
        auto& text = GameObject::Create("Item Label", &rowRect);
        text.AddComponent<RectTransform>().Stretch();
        auto& label = text.AddComponent<Label>();
        // Keeps the text from taking the pointer, so that the row's button is hit.
        label.raycastTarget = false;
        label.color = Color::FromBytes(40, 40, 40);
        label.SetText(options_[i]);
    }
    list_ = &list;
}

void Dropdown::Hide()
{
    if (auto* list = list_.Get())
        Destroy(*list);
    // Makes IsExpanded() false at once, so Show() can build a new list.
    list_ = nullptr;
}

std::vector<GameObject*> Dropdown::OptionRows() const
{
    std::vector<GameObject*> rows;
    // Show() puts only rows directly under the list, with labels one level deeper, so the children
    // match the options.
    if (auto* list = list_.Get())
        for (std::size_t i = 0; i < list->GetTransform().ChildCount(); ++i)
            rows.push_back(&list->GetTransform().GetChild(i).GetGameObject());
    return rows;
}

void Dropdown::OnPointerClick(PointerEventData&)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnDisable()
{
    Hide();
    Selectable::OnDisable();
}

} // namespace engine
