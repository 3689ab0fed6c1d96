#include "UiFixture.h"

#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Records every pointer event it receives, with the pointer id.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    explicit Recorder(std::vector<std::string>& log)
        : log_(log)
    { }
    void OnPointerEnter(PointerEventData& d) override { Add("enter", d); }
    void OnPointerExit(PointerEventData& d) override { Add("exit", d); }
    void OnPointerDown(PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(PointerEventData& d) override { Add("up", d); }
    void OnPointerClick(PointerEventData& d) override { Add("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Add("begin-drag", d); }
    void OnDrag(PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Add("end-drag", d); }

private:
    void Add(const char* what, const PointerEventData& d)
    {
        log_.push_back(Name() + ":" + what + "#" + std::to_string(d.pointerId));
    }
    std::vector<std::string>& log_;
};

class PointerEventTest : public UiFixture {
protected:
    std::vector<std::string> log;
};

TEST_F(PointerEventTest, RaycastTakesTheTopmostCanvasAndElement)
{
    // Drawn later is on top: higher sorting order first, then hierarchy order inside a canvas.
    Canvas& high = MakeCanvas("High", 10);
    Canvas& low = MakeCanvas("Low", 0);
    MakeImage("LowBack", low.GetTransform(), { 0, 0 }, { 600, 600 });
    MakeImage("LowFront", low.GetTransform(), { 0, 0 }, { 300, 300 });
    MakeImage("HighSmall", high.GetTransform(), { 100, 0 }, { 100, 100 });
    // A nested canvas with override sorting above both.
    RectTransform& popupRoot = MakeRect("Popup", low.GetTransform(), { 0, 0 }, { 50, 50 });
    auto& popup = popupRoot.GetGameObject().AddComponent<Canvas>();
    popup.SetOverrideSorting(true);
    popup.SetSortingOrder(100);
    popupRoot.GetGameObject().AddComponent<GraphicRaycaster>();
    MakeImage("PopupImage", popupRoot, { 0, 0 }, { 50, 50 });

    auto names = [&](Vector2 p) {
        std::vector<std::string> out;
        for (const auto& hit : ui.RaycastAll(p))
            out.push_back(hit.gameObject->Name());
        return out;
    };
    const Vector2 centre { 540, 960 };
    EXPECT_EQ(names(centre), (std::vector<std::string> { "PopupImage", "LowFront", "LowBack" }));
    EXPECT_EQ(names({ 640, 960 }), (std::vector<std::string> { "HighSmall", "LowFront", "LowBack" }));

    // Sorting order decides, not creation order.
    high.SetSortingOrder(-5);
    EXPECT_EQ(names({ 640, 960 }), (std::vector<std::string> { "LowFront", "LowBack", "HighSmall" }));

    // A sorting layer above Default beats any order.
    SortingLayers::Define({ "Default", "Overlay" });
    high.SetSortingLayerName("Overlay");
    EXPECT_EQ(names({ 640, 960 }).front(), "HighSmall");
    SortingLayers::Define({ "Default" });

    // Switching a canvas's raycaster off lets the pointer through to the canvases below.
    popupRoot.GetGameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(names(centre).front(), "LowFront");
    // A canvas group that does not block raycasts hides its subtree from the pointer.
    low.GetGameObject().GetComponentInChildren<Image>()->GetGameObject().AddComponent<CanvasGroup>().blocksRaycasts
        = false;
    EXPECT_EQ(names(centre), (std::vector<std::string> { "LowFront" }));
    // Images that are not raycast targets are skipped.
    GameObject::Find("LowFront")->GetComponent<Image>()->raycastTarget = false;
    EXPECT_TRUE(names(centre).empty());
}

TEST_F(PointerEventTest, DragSequenceWithPointerIds)
{
    Canvas& canvas = MakeCanvas("Canvas");
    Image& item = MakeImage("Item", canvas.GetTransform(), { 0, 0 }, { 200, 200 });
    item.GetGameObject().AddComponent<Recorder>(log);
    Image& other = MakeImage("Other", canvas.GetTransform(), { 0, 400 }, { 200, 200 });
    other.GetGameObject().AddComponent<Recorder>(log);

    using T = PointerEvent::Type;
    Pointer(T::Move, 540, 960, 3);
    Pointer(T::Down, 540, 960, 3);
    Pointer(T::Move, 545, 960, 3); // below the drag threshold
    Pointer(T::Move, 560, 960, 3);
    Pointer(T::Move, 540, 560, 3); // over Other (y down on screen)
    Pointer(T::Up, 540, 560, 3);
    EXPECT_EQ(log,
        (std::vector<std::string> { "Item:enter#3", "Item:down#3", "Item:begin-drag#3", "Item:drag#3", "Item:exit#3",
            "Other:enter#3", "Item:drag#3", "Item:up#3", "Item:end-drag#3", "Other:exit#3" }));
}

TEST_F(PointerEventTest, AnObjectDestroyedUnderALivingCanvasIsForgotten)
{
    // A list row replaced while the mouse rests on it: the next move must neither exit nor touch the
    // destroyed row, and the new row under the pointer is entered and clicked as usual.
    Canvas& canvas = MakeCanvas("Canvas");
    Image& row = MakeImage("Row", canvas.GetTransform(), { 0, 0 }, { 400, 200 });
    row.GetGameObject().AddComponent<Recorder>(log);
    using T = PointerEvent::Type;
    Pointer(T::Down, 540, 960);
    Pointer(T::Up, 540, 960);
    Destroy(row.GetGameObject());
    loop.RunFrame();

    Image& next = MakeImage("Next", canvas.GetTransform(), { 0, 0 }, { 400, 200 });
    next.GetGameObject().AddComponent<Recorder>(log);
    Pointer(T::Move, 541, 960);
    Pointer(T::Down, 541, 960);
    Pointer(T::Up, 541, 960);
    Pointer(T::Move, 540, 100);
    EXPECT_EQ(log,
        (std::vector<std::string> { "Row:enter#0", "Row:down#0", "Row:up#0", "Row:click#0", "Next:enter#0",
            "Next:down#0", "Next:up#0", "Next:click#0", "Next:exit#0" }));
}

TEST_F(PointerEventTest, ACanvasGoingAfterItsPressedObjectWasDestroyedReadsNothingOfIt)
{
    // A pressed button let go and destroyed, then its canvas goes before the next pointer event (the
    // screen closes): the canvas's leaving must not walk the destroyed button (the sanitizer build
    // reports the read).
    Canvas& canvas = MakeCanvas("Canvas");
    Image& button = MakeImage("Button", canvas.GetTransform(), { 0, 0 }, { 400, 200 });
    button.GetGameObject().AddComponent<Recorder>(log);
    using T = PointerEvent::Type;
    Pointer(T::Down, 540, 960);
    Pointer(T::Up, 540, 960);
    Destroy(button.GetGameObject());
    loop.RunFrame();
    Destroy(canvas.GetGameObject());
    loop.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string> { "Button:enter#0", "Button:down#0", "Button:up#0", "Button:click#0" }));
}

TEST_F(PointerEventTest, ClickGoesToTheNearestHandlerAndButtonListenersRunInOrder)
{
    Canvas& canvas = MakeCanvas("Canvas");
    Image& background = MakeImage("Button", canvas.GetTransform(), { 0, 0 }, { 300, 100 });
    auto& button = background.GetGameObject().AddComponent<Button>();
    // A label inside the button is hit first; the click bubbles up to the button.
    MakeImage("Icon", background.GetTransform(), { 0, 0 }, { 50, 50 });
    std::vector<int> calls;
    button.onClick.AddListener([&] { calls.push_back(1); });
    const auto second = button.onClick.AddListener([&] { calls.push_back(2); });
    button.onClick.AddListener([&] { calls.push_back(3); });
    button.onClick.RemoveListener(second);

    using T = PointerEvent::Type;
    Pointer(T::Down, 540, 960);
    EXPECT_EQ(button.CurrentState(), Selectable::SelectionState::Pressed);
    EXPECT_FLOAT_EQ(background.transitionTint.r, button.colors.pressedColor.r);
    Pointer(T::Up, 540, 960);
    EXPECT_EQ(calls, (std::vector<int> { 1, 3 }));
    EXPECT_EQ(button.CurrentState(), Selectable::SelectionState::Highlighted);

    // Released elsewhere: no click.
    Pointer(T::Down, 540, 960);
    Pointer(T::Up, 100, 100);
    EXPECT_EQ(calls.size(), 2u);

    // Not interactable through a canvas group: no click, disabled look.
    auto& group = canvas.GetGameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Pointer(T::Down, 540, 960);
    Pointer(T::Up, 540, 960);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(button.CurrentState(), Selectable::SelectionState::Disabled);
}

TEST_F(PointerEventTest, ToggleFlipsAndReportsItsValue)
{
    Canvas& canvas = MakeCanvas("Canvas");
    Image& box = MakeImage("Toggle", canvas.GetTransform());
    auto& toggle = box.GetGameObject().AddComponent<Toggle>();
    Image& check = MakeImage("Check", box.GetTransform(), { 0, 0 }, { 40, 40 });
    check.raycastTarget = false;
    toggle.graphic = &check;
    std::vector<bool> values;
    toggle.onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    using T = PointerEvent::Type;
    Pointer(T::Down, 540, 960);
    Pointer(T::Up, 540, 960);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled());
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.Enabled());
    EXPECT_EQ(values, (std::vector<bool> { false }));
}

TEST_F(PointerEventTest, ScrollRectDragsThenCoastsAndSpringsBack)
{
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& view = MakeRect("View", canvas.GetTransform(), { 0, 0 }, { 400, 400 });
    view.GetGameObject().AddComponent<Image>();
    view.GetGameObject().AddComponent<RectMask>();
    auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    RectTransform& content = MakeRect("Content", view, { 0, 0 }, { 400, 2000 });
    content.SetAnchors({ 0, 1 }, { 1, 1 });
    content.SetPivot({ 0.5f, 1 });
    content.SetSizeDelta({ 0, 2000 });
    scroll.content = &content;
    scroll.horizontal = false;
    ui.Layout();

    using T = PointerEvent::Type;
    Pointer(T::Down, 540, 1100);
    // Drag upwards over several frames: the content follows and gains velocity.
    for (int i = 1; i <= 5; ++i) {
        Pointer(T::Move, 540, 1100 - 40.0f * i);
        loop.RunFrames(1, 1.0 / 60);
    }
    // The drag starts once past the threshold, from where the pointer is then.
    EXPECT_NEAR(content.AnchoredPosition().y, 160, 0.01);
    Pointer(T::Up, 540, 900);
    EXPECT_GT(scroll.velocity.y, 0);
    const float released = content.AnchoredPosition().y;
    loop.RunFrames(10, 1.0 / 60);
    EXPECT_GT(content.AnchoredPosition().y, released); // inertia
    loop.RunFrames(600, 1.0 / 60);
    EXPECT_FLOAT_EQ(scroll.velocity.y, 0);

    // Pulled past the top, it springs back to the edge.
    Pointer(T::Down, 540, 1100);
    Pointer(T::Move, 540, 1115);
    Pointer(T::Move, 540, 2000);
    Pointer(T::Up, 540, 2000);
    EXPECT_LT(content.AnchoredPosition().y, 0);
    loop.RunFrames(120, 1.0 / 60);
    EXPECT_NEAR(content.AnchoredPosition().y, 0, 0.5);

    // A move made by anything else (a scripted scroll) is reported too, once.
    content.SetAnchoredPosition({ 0, 0 });
    scroll.StopMovement();
    loop.RunFrames(3, 1.0 / 60);
    int changes = 0;
    scroll.onValueChanged.AddListener([&changes](Vector2) { ++changes; });
    loop.RunFrames(3, 1.0 / 60);
    EXPECT_EQ(changes, 0) << "at rest nothing is reported";
    content.SetAnchoredPosition({ 0, 300 });
    loop.RunFrames(3, 1.0 / 60);
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace engine::testing
