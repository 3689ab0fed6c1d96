// The debug element kit: models, their views through the list cell, and the tabbed list.
#include "extras/DebugElementViews.h"
#include "extras/DebugElements.h"
#include "extras/DebugListView.h"
#include "platform/device/Clipboard.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "support/ProcessFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace debug = orvani::ui::debugelements;

// Gives each test a DebugListView on an otherwise empty root object. A test makes a model, binds
// it through Show(), then drives either the model or the control inside the cell and checks what
// reached the other side.
class DebugElementKitTest : public testsupport::ProcessFixture {
protected:
    DebugElementKitTest()
    {
        auto& root = engine::GameObject::Create("Root");
        root.AddComponent<engine::RectTransform>();
        content = &root.GetTransform();
        list = std::make_unique<debug::DebugListView>(*content);
    }

    // The one cell of a list showing model.
    debug::ElementView& Show(std::shared_ptr<debug::IElementModel> model)
    {
        // SetItems() replaces what the list held, so a second Show() in one test rebinds the list
        // to the new model. The frame runs before the cells are read, since front() on an empty
        // list would be undefined.
        list->SetItems({ std::move(model) });
        RunFrames(1);
        return *list->Cells().front();
    }

    // Built before the constructor body creates the root object. Members are destroyed in reverse
    // order, so the list goes first, while the scene manager and the content it sits on are still
    // there.
    engine::SceneManager scenes { loop };
    engine::Transform* content = nullptr;
    std::unique_ptr<debug::DebugListView> list;
};

TEST_F(DebugElementKitTest, EachModelKindShowsOnlyItsOwnView)
{
    struct Case {
        std::shared_ptr<debug::IElementModel> model;
        int shown; // 0 label, 1 button, 2 toggle, 3 input, 4 slider, 5 drop-down, -1 none
    };
    // Derives from the bare interface, so it matches none of the six known kinds and must leave
    // all six views hidden rather than fall back to one of them.
    struct Unknown : debug::IElementModel { };
    const std::vector<Case> cases { { std::make_shared<debug::Label>(), 0 }, { std::make_shared<debug::Button>(), 1 },
        { std::make_shared<debug::Toggle>(), 2 }, { std::make_shared<debug::InputField>(), 3 },
        { std::make_shared<debug::Slider>(), 4 }, { std::make_shared<debug::Dropdown>(), 5 },
        { std::make_shared<Unknown>(), -1 } };
    for (const auto& c : cases) {
        auto& cell = Show(c.model);
        // The order here must match the numbers in Case::shown, because the loop below compares a
        // position in this list with that number. With -1 no position matches, so every view is
        // expected to be inactive.
        const std::vector<bool> active { cell.labelView->GetGameObject().ActiveSelf(),
            cell.buttonView->GetGameObject().ActiveSelf(), cell.toggleView->GetGameObject().ActiveSelf(),
            cell.inputFieldView->GetGameObject().ActiveSelf(), cell.sliderView->GetGameObject().ActiveSelf(),
            cell.dropdownView->GetGameObject().ActiveSelf() };
        for (int view = 0; view < 6; ++view)
            EXPECT_EQ(active[view], view == c.shown) << "case " << c.shown << " view " << view;
    }
}

TEST_F(DebugElementKitTest, LabelCopiesOnlyAValueAndShowsItInItsFormat)
{
    engine::Clipboard::Current().SetText("before");
    int copied = 0;
    auto empty = std::make_shared<debug::Label>();
    // With no TextToCopy the placeholder is filled with nothing, so "Token: {0}" shows as "Token:
    // ". Pressing the label must then leave the clipboard at "before" and skip OnCopied.
    empty->LabelTextFormat = "Token: {0}";
    empty->OnCopied = [&] { ++copied; };
    auto& cell = Show(empty);
    EXPECT_EQ(cell.labelView->label->Text(), "Token: ");
    cell.labelView->button->Press();
    EXPECT_EQ(engine::Clipboard::Current().Text(), "before");
    EXPECT_EQ(copied, 0);

    auto value = std::make_shared<debug::Label>();
    value->LabelTextFormat = "IDFA: {0}";
    value->TextToCopy = "ad-id-1";
    value->OnCopied = [&] { ++copied; };
    auto& shown = Show(value);
    EXPECT_EQ(shown.labelView->label->Text(), "IDFA: ad-id-1");
    // Both models share the counter, so the total of 1 after this press also shows that the
    // earlier press on the empty label added nothing.
    shown.labelView->button->Press();
    EXPECT_EQ(engine::Clipboard::Current().Text(), "ad-id-1");
    EXPECT_EQ(copied, 1);
}

TEST_F(DebugElementKitTest, ToggleCallsItsHandlerBeforeTheModelChangesAndNeverForCodeChanges)
{
    auto model = std::make_shared<debug::Toggle>();
    std::vector<std::pair<bool, bool>> calls; // (handler value, model state at the call)
    // Reading the model inside the handler records the order of events: the pair (true, false)
    // means the handler was given the new value while the model still held the old one.
    model->OnValueChangedHandler = [&](bool on) { calls.emplace_back(on, model->IsOn()); };
    auto& cell = Show(model);
    auto* toggle = cell.toggleView->toggle;
    EXPECT_FALSE(toggle->IsOn());

    toggle->SetIsOn(true); // as a user tap does
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(true, false));
    EXPECT_TRUE(model->IsOn());

    // Both setters move the bound control, and neither reaches the handler, so the call count
    // stays at the one made by the tap.
    model->SetIsOn(false);
    EXPECT_FALSE(toggle->IsOn());
    model->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(model->IsOn());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DebugElementKitTest, ButtonGreysAtOnceAndUnchangedValuesRaiseNothing)
{
    auto model = std::make_shared<debug::Button>();
    model->SetLabelText("Go");
    int clicks = 0, labelEvents = 0, interactableEvents = 0;
    model->OnClick = [&] { ++clicks; };
    // The subscription is kept in a local for the whole test, as the counters are read up to the
    // last line.
    auto labelSub = model->OnLabelTextChanged.Subscribe([&](const std::string&) { ++labelEvents; });
    auto interactableSub = model->OnInteractableChanged.Subscribe([&](bool) { ++interactableEvents; });
    auto& cell = Show(model);
    auto* button = cell.buttonView->button;
    EXPECT_EQ(cell.buttonView->label->Text(), "Go");

    // Setting the value already held raises no event: "Go" is the present label, and a new button
    // starts out interactable.
    model->SetLabelText("Go");
    model->SetInteractable(true);
    EXPECT_EQ(labelEvents, 0);
    EXPECT_EQ(interactableEvents, 0);

    // No frame runs between this and the checks, so the control has to reach its Disabled state
    // within the call itself. A press in that state is swallowed and the click count stays 0.
    model->SetInteractable(false);
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(button->CurrentState(), engine::Selectable::SelectionState::Disabled);
    button->Press();
    EXPECT_EQ(clicks, 0);
    model->SetInteractable(true);
    button->Press();
    EXPECT_EQ(clicks, 1);

    model->SetLabelText("Again");
    EXPECT_EQ(labelEvents, 1);
    EXPECT_EQ(cell.buttonView->label->Text(), "Again");
}

TEST_F(DebugElementKitTest, InputFieldHandsTheEnteredTextToItsHandlerWithoutStoringIt)
{
    auto model = std::make_shared<debug::InputField>();
    model->ContentType = engine::InputField::ContentType::IntegerNumber;
    model->SetText("12");
    std::vector<std::string> ended;
    model->OnEndEditHandler = [&](const std::string& text) { ended.push_back(text); };
    auto& cell = Show(model);
    auto* field = cell.inputFieldView->inputField;
    EXPECT_EQ(field->Text(), "12");

    field->Focus();
    // "12" becomes "123": the "3" is taken, the "a" is not a digit, and the "-" is refused because
    // it would not stand first.
    field->Type("3a-"); // an integer field takes digits and a leading minus only
    EXPECT_EQ(field->Text(), "123");
    // Two backspaces cut "123" to "1" and the typed "4" makes "14", the text the handler should
    // get.
    field->Backspace();
    field->Backspace();
    field->Type("4");
    // Ending the edit is what calls the handler, once, with the final text; the separate
    // keystrokes are not reported. The model still reads "12" afterwards, so a handler that wants
    // the new text kept must store it itself.
    engine::InputField::EndFocusedEdit();
    EXPECT_EQ(ended, std::vector<std::string> { "14" });
    EXPECT_EQ(model->Text(), "12");

    model->SetText("99");
    EXPECT_EQ(field->Text(), "99");
}

TEST_F(DebugElementKitTest, SliderReportsUserMovesWithoutStoringThemAndIgnoresNearlyEqualValues)
{
    auto model = std::make_shared<debug::Slider>();
    model->SetLabelText("Speed");
    model->Min = 0;
    model->Max = 10;
    model->WholeNumbers = true;
    model->Format = "{0} px";
    std::vector<float> handled;
    model->OnValueChangedHandler = [&](float value) { handled.push_back(value); };
    // Unlike the toggle, a value set in code does reach the slider's handler, and it does so here
    // before any view is bound.
    model->SetValue(4);
    ASSERT_EQ(handled, std::vector<float> { 4 });
    // As a float this differs from 4 by about two of the smallest steps at that size, so an exact
    // comparison would count it as a change and call the handler again.
    model->SetValue(4.000001f);
    EXPECT_EQ(handled.size(), 1u);

    auto& cell = Show(model);
    auto* slider = cell.sliderView->slider;
    EXPECT_EQ(slider->MaxValue(), 10);
    EXPECT_TRUE(slider->WholeNumbers());
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_EQ(cell.sliderView->textValue->Text(), "4 px");
    EXPECT_EQ(handled.size(), 1u); // binding reports nothing

    // 7.4 rounds to 7 before it is reported, so the handler and the text both get 7. The model
    // keeps 4, as a drag is only handed on and not stored.
    slider->SetValue(7.4f); // as a user drag does; whole numbers round
    EXPECT_EQ(handled, (std::vector<float> { 4, 7 }));
    EXPECT_EQ(cell.sliderView->textValue->Text(), "7 px");
    EXPECT_EQ(model->Value(), 4);

    model->Format.clear();
    model->WholeNumbers = false;
    model->SetValue(2.5f);
    // Format and WholeNumbers are assigned directly on the model, so the list is refreshed to make
    // the view read them again. An empty format shows the bare number.
    list->RefreshItems();
    EXPECT_EQ(cell.sliderView->textValue->Text(), "2.5");
}

TEST_F(DebugElementKitTest, DropdownHandsAPickToItsHandlerAndFollowsIndexesSetInCode)
{
    auto model = std::make_shared<debug::Dropdown>();
    model->SetLabelText("Server");
    model->Options = { "Production", "Staging", "Development" };
    std::vector<std::pair<std::int32_t, std::string>> picked;
    model->OnValueChanged = [&](std::int32_t index, const std::string& text) { picked.emplace_back(index, text); };
    int indexEvents = 0;
    auto indexSub = model->CurrentIndexChanged.Subscribe([&] { ++indexEvents; });
    // Counts as the first index event, although no view exists yet; the later totals of 1 and 3
    // include it.
    model->SetCurrentIndex(1);
    auto& cell = Show(model);
    auto* dropdown = cell.dropdownView->dropdown;
    EXPECT_EQ(dropdown->Options(), model->Options);
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(dropdown->captionText->Text(), "Staging");

    // A user pick from the open list: the handler hears it, the model keeps it, no index event.
    dropdown->Show();
    const auto rows = dropdown->OptionRows();
    ASSERT_EQ(rows.size(), 3u);
    // Rows follow the order of Options, so pressing row 2 picks "Development". The pick also
    // closes the open list.
    rows[2]->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(picked, (std::vector<std::pair<std::int32_t, std::string>> { { 2, "Development" } }));
    EXPECT_EQ(model->CurrentIndex(), 2);
    EXPECT_EQ(indexEvents, 1);

    // Set from code, even to the same index: the control follows without reporting a pick.
    model->SetCurrentIndex(0);
    // Each of the two calls raises an event, which takes the count from 1 to 3. Here the drop-down
    // differs from the button and slider models, which stay silent when the value does not change.
    model->SetCurrentIndex(0);
    EXPECT_EQ(indexEvents, 3);
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(dropdown->captionText->Text(), "Production");
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(DebugElementKitTest, RebindingAViewDropsTheOldModelsEvents)
{
    auto first = std::make_shared<debug::Button>();
    first->SetLabelText("First");
    auto second = std::make_shared<debug::Button>();
    second->SetLabelText("Second");
    list->SetItems({ first });
    RunFrames(1);
    // Hands the existing list another model without running a frame, so the new binding must be
    // complete when the call returns.
    list->RefreshItems({ second });
    auto& cell = *list->Cells().front();
    // If the view still listened to the first model, these two changes would overwrite "Second"
    // and grey the button that now belongs to the second model.
    first->SetLabelText("Stale");
    first->SetInteractable(false);
    EXPECT_EQ(cell.buttonView->label->Text(), "Second");
    EXPECT_TRUE(cell.buttonView->button->Interactable());
}

TEST_F(DebugElementKitTest, ThreeTabsLeaveOnlyTheCurrentTabDisabled)
{
    auto& bar = engine::GameObject::Create("Tabs");
    bar.AddComponent<engine::RectTransform>();
    debug::DebugListViewWithTabs tabs(bar.GetTransform(), *list);
    // Builds a one-button page whose label is the tab's first letter in lower case, which lets the
    // loop below tell from the cell alone which page is showing.
    const auto labelled = [](const std::string& text) {
        auto model = std::make_shared<debug::Button>();
        model->SetLabelText(text);
        return debug::ElementModels { model };
    };
    tabs.BindModelsToTab({ { "Board", labelled("b") }, { "Shop", labelled("s") }, { "Ads", labelled("a") } });
    RunFrames(1);
    // The repeated "Shop" goes through the loop without a ChangeTab() call and checks that the
    // state holds when nothing changes.
    for (const std::string current : { "Board", "Ads", "Shop", "Shop" }) {
        if (current != tabs.CurrentTab())
            tabs.ChangeTab(current);
        RunFrames(1);
        int disabled = 0;
        for (const auto& tab : tabs.TabModels()) {
            // A tab's button is disabled while its page is shown, so the current tab cannot be
            // tapped again. The count after the loop makes sure that exactly one is disabled.
            EXPECT_EQ(tab->Interactable(), tab->LabelText() != current) << current;
            disabled += tab->Interactable() ? 0 : 1;
        }
        EXPECT_EQ(disabled, 1);
        ASSERT_EQ(list->Cells().size(), 1u);
        const auto* shown = std::dynamic_pointer_cast<debug::Button>(*list->Cells().front()->Model()).get();
        EXPECT_EQ(shown->LabelText(), std::string(1, static_cast<char>(std::tolower(current[0]))));
    }
    // A tap on a tab's button changes the tab.
    tabs.TabModels()[1]->OnClick();
    EXPECT_EQ(tabs.CurrentTab(), "Shop");
    tabs.Clear();
    RunFrames(1);
    // Clear() has to empty the models and also remove the tab buttons from the bar, which is why
    // both are checked.
    EXPECT_TRUE(tabs.TabModels().empty());
    EXPECT_EQ(bar.GetTransform().ChildCount(), 0u);
}

} // namespace
