#pragma once

#include "extras/DebugElementViews.h"
#include "screenkit/ListViewCell.h"
#include "screenkit/SimpleListView.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class LayoutElement;
class RectTransform;
class Transform;
} // namespace engine

namespace orvani::ui::debugelements {

using ElementModel = std::shared_ptr<IElementModel>;

// One list cell that shows whichever view matches its model's kind.
class ElementView final : public lumvale::ListViewCell<ElementModel> {
public:
    engine::LayoutElement* layoutElement = nullptr;
    LabelElementView* labelView = nullptr;
    ButtonElementView* buttonView = nullptr;
    ToggleElementView* toggleView = nullptr;
    InputFieldElementView* inputFieldView = nullptr;
    SliderElementView* sliderView = nullptr;
    DropdownElementView* dropdownView = nullptr;

    // The cell's template under content.
    static ElementView& Build(engine::Transform& content);

protected:
    void ModelUpdated() override;
};

// One ElementView per model, rebound by index on refresh.
class DebugListView : public lumvale::SimpleListView<ElementView, ElementModel> {
public:
    explicit DebugListView(engine::Transform& content)
        : SimpleListView(content, &ElementView::Build)
    { }

    // A scrolling list filling parent; its cells stack from the top.
    static std::unique_ptr<DebugListView> Build(
        engine::Transform& parent, engine::Vector2 centre, engine::Vector2 size);
};

// A list with a tab bar: each tab shows its own models, and the current tab's button is the only
// one disabled.
class DebugListViewWithTabs {
public:
    DebugListViewWithTabs(engine::Transform& tabContent, DebugListView& listView);

    const std::string& CurrentTab() const { return currentTab_; }
    void SetCurrentTab(const std::string& name) { ChangeTab(name); }
    const std::vector<std::shared_ptr<Button>>& TabModels() const { return tabModels_; }

    // Tabs in the map's order; the first becomes current.
    void BindModelsToTab(std::vector<std::pair<std::string, ElementModels>> tabs);
    void ChangeTab(const std::string& name);
    void Clear();
    void RefreshCurrentTabItems();
    void RefreshCurrentTabItems(ElementModels models);

private:
    engine::Transform& tabContent_;
    DebugListView& listView_;
    std::vector<std::pair<std::string, ElementModels>> tabToModelsList_;
    std::vector<std::shared_ptr<Button>> tabModels_;
    std::string currentTab_;
};

} // namespace orvani::ui::debugelements
