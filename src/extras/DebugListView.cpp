/*
 * Shows a list of mixed element models by giving each cell one view per model kind and turning on
 * the one that fits. ElementView::ModelUpdated hides all six views, then tries each model type in
 * turn through Show. DebugListView::Build sets up the scrolling column that holds the cells.
 * DebugListViewWithTabs keeps a set of models per tab and hands the chosen set to the shared list,
 * while its tab buttons are Button models of the same kind the list shows.
 */
#include "extras/DebugListView.h"

#include "extras/ExtrasViews.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screenkit/Theme.h"

#include <algorithm>

namespace orvani::ui::debugelements {

namespace {

// Returns true only when the view exists and the model really is a TModel, so the caller can chain
// calls with || and stop at the first match.
template <class TView, class TModel> bool Show(TView* view, const ElementModel& model, engine::LayoutElement* cell)
{
    auto typed = std::dynamic_pointer_cast<TModel>(model);
    if (!view || !typed)
        return false;
    // The cell takes over the view's preferred size, because the column lays out cells and not the
    // views inside them.
    if (auto* layout = view->LayoutElement(); layout && cell) {
        cell->preferredHeight = layout->preferredHeight;
        cell->preferredWidth = layout->preferredWidth;
    }
    view->SetModel(std::move(typed));
    return true;
}

} // namespace

ElementView& ElementView::Build(engine::Transform& content)
{
    auto& rect = lumvale::extrasviews::Node(content, "ElementView", { 0, 0 }, { 900, 96 });
    auto& object = rect.GetGameObject();
    auto& cell = object.AddComponent<ElementView>();
    cell.layoutElement = &object.AddComponent<engine::LayoutElement>();
    cell.labelView = &views::Label(rect);
    cell.buttonView = &views::Button(rect);
    cell.toggleView = &views::Toggle(rect);
    cell.inputFieldView = &views::InputField(rect);
    cell.sliderView = &views::Slider(rect);
    cell.dropdownView = &views::Dropdown(rect);
    return cell;
}

void ElementView::ModelUpdated()
{
    // A cell can be rebound to a model of another kind, so the view of the previous kind has to go
    // first.
    for (engine::Component* view : std::initializer_list<engine::Component*> {
             labelView, buttonView, toggleView, inputFieldView, sliderView, dropdownView })
        if (view)
            view->GetGameObject().SetActive(false);
    // Two things can be missing: the binding itself and the model inside it. Either way the cell
    // stays blank.
    const auto* bound = Model();
    if (!bound || !*bound)
        return;
    const auto& model = *bound;
    Show<LabelElementView, Label>(labelView, model, layoutElement)
        || Show<ButtonElementView, Button>(buttonView, model, layoutElement)
        || Show<ToggleElementView, Toggle>(toggleView, model, layoutElement)
        || Show<InputFieldElementView, InputField>(inputFieldView, model, layoutElement)
        || Show<SliderElementView, Slider>(sliderView, model, layoutElement)
        || Show<DropdownElementView, Dropdown>(dropdownView, model, layoutElement);
}

std::unique_ptr<DebugListView> DebugListView::Build(
    engine::Transform& parent, engine::Vector2 centre, engine::Vector2 size)
{
    auto& viewport = lumvale::extrasviews::Node(parent, "ListView", centre, size);
    viewport.GetGameObject().AddComponent<engine::Image>().color = lumvale::Theme::Palette::Well();
    viewport.GetGameObject().AddComponent<engine::RectMask>();
    auto& scroll = viewport.GetGameObject().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    auto& content = lumvale::extrasviews::Node(viewport, "Content", { 0, 0 }, { 0, 0 });
    // Anchored to the viewport's top edge at full width with the pivot on top, the content grows
    // downwards as rows are added.
    content.SetAnchors({ 0, 1 }, { 1, 1 });
    content.SetPivot({ 0.5f, 1 });
    content.SetAnchoredPosition({ 0, 0 });
    auto& column = content.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 8;
    column.padding = { 10, 10, 10, 10 };
    column.childAlignment = engine::ChildAlignment::UpperCenter;
    column.childControlWidth = true;
    column.childControlHeight = true;
    // The content's height follows its rows. Two rows of 96 give 10 + 96 + 8 + 96 + 10 = 220.
    auto& fitter = content.GetGameObject().AddComponent<engine::ContentSizeFitter>();
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;
    return std::make_unique<DebugListView>(content);
}

// Both arguments are kept as references, so the tab bar and the list must outlive this object.
DebugListViewWithTabs::DebugListViewWithTabs(engine::Transform& tabContent, DebugListView& listView)
    : tabContent_(tabContent)
    , listView_(listView)
{ }

// Buttons are added to those already in the bar, so call Clear before binding a second set. Their
// callbacks hold this, so the object must stay in place while they can be clicked.
void DebugListViewWithTabs::BindModelsToTab(std::vector<std::pair<std::string, ElementModels>> tabs)
{
    tabToModelsList_ = std::move(tabs);
    for (const auto& [name, models] : tabToModelsList_) {
        auto& view = views::Button(tabContent_);
        auto model = std::make_shared<Button>();
        model->SetLabelText(name);
        model->OnClick = [this, tab = name] { ChangeTab(tab); };
        view.SetModel(model);
        tabModels_.push_back(std::move(model));
    }
    if (!tabToModelsList_.empty())
        ChangeTab(tabToModelsList_.front().first);
}

// An unknown name empties the list and leaves every tab button enabled. Where two tabs share a
// name, the first one's models are shown.
void DebugListViewWithTabs::ChangeTab(const std::string& name)
{
    currentTab_ = name;
    listView_.Clear();
    const auto tab = std::find_if(
        tabToModelsList_.begin(), tabToModelsList_.end(), [&](const auto& entry) { return entry.first == name; });
    listView_.SetItems(tab != tabToModelsList_.end() ? tab->second : ElementModels {});
    for (const auto& model : tabModels_)
        model->SetInteractable(model->LabelText() != name);
}

void DebugListViewWithTabs::Clear()
{
    listView_.Clear();
    tabToModelsList_.clear();
    // Counting down keeps the remaining indices valid even if a destroyed child leaves its parent
    // at once.
    for (std::size_t i = tabContent_.ChildCount(); i-- > 0;)
        engine::Destroy(tabContent_.GetChild(i).GetGameObject());
    tabModels_.clear();
}

void DebugListViewWithTabs::RefreshCurrentTabItems()
{
    listView_.RefreshItems();
}

// The models go to the list alone. tabToModelsList_ keeps the bound set, which the next ChangeTab
// shows again.
void DebugListViewWithTabs::RefreshCurrentTabItems(ElementModels models)
{
    listView_.RefreshItems(std::move(models));
}

} // namespace orvani::ui::debugelements
