#pragma once

#include "platform/render/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class UISystem;
} // namespace engine

namespace gametest {

// Looks over what the canvases show as a person would and describes every fault found: a control
// another control takes the taps of, text that does not fit its box or sits off the box it is
// drawn on, text that reads as an asset or key name, a control or text outside the safe area, a
// tutorial's hand or arrow over the text of what it points at.
class LayoutInspection {
public:
    // The stack position of the screen an object belongs to, -1 outside every screen: a control
    // may be covered by one of a higher screen (a modal) but not by one of its own or a lower one.
    using ScreenLevel = std::function<int(const engine::GameObject&)>;

    LayoutInspection(engine::UISystem& ui, ScreenLevel level);

    // Off for a developer's screen, which lists ids on purpose.
    bool namesAreFaults = true;

    std::vector<std::string> Problems();
    // Only the tutorial pointers' faults, for a screen whose other faults another test owns.
    std::vector<std::string> PointerProblems();
    // The canvas is drawn above every world renderer (a popup above the scene it covers).
    std::vector<std::string> DrawnBelowTheWorld(engine::Canvas& canvas) const;

private:
    void InspectControl(engine::GameObject& control);
    void InspectText(engine::GameObject& object);
    void InspectPointer(engine::GameObject& pointer);
    void Collect(engine::GameObject& object);
    void CollectAll();

    engine::UISystem& ui_;
    ScreenLevel level_;
    engine::Rect safe_;
    std::vector<engine::GameObject*> controls_;
    std::vector<engine::GameObject*> texts_;
    std::vector<engine::GameObject*> pointers_;
    std::vector<std::string> problems_;
};

// The object takes pointer events of its own: an interactable selectable, or a handler of clicks,
// presses or drags (a scroll view's own drags excepted: its content lies over it).
bool TakesPointer(const engine::GameObject& object);

} // namespace gametest
