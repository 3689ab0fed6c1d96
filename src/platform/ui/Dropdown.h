#pragma once

#include "platform/scene/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Label;

// A choice among text options: the caption shows the chosen one; a click opens the option list
// below the control, and a click on an option picks it and closes the list.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    UIEvent<int> onValueChanged;
    Handle<Label> captionText;
    // Height of one row of the open list, in canvas units.
    float itemHeight = 80;

    const std::vector<std::string>& Options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);

    int Value() const { return value_; }
    // Clamped to the options; 0 without options.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    bool IsExpanded() const { return list_.Get() != nullptr; }
    void Show();
    void Hide();
    // The option rows of the open list, in option order; empty while closed.
    std::vector<GameObject*> OptionRows() const;

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    void ShowCaption();

    std::vector<std::string> options_;
    int value_ = 0;
    Handle<GameObject> list_;
};

} // namespace engine
