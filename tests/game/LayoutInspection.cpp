/*
 * Walks the active objects of the root canvases, gathers controls, labels and tutorial pointers,
 * and turns layout faults into readable messages. Problems and PointerProblems first run
 * CollectAll, which lays out the UI and fills the member lists through Collect; the Inspect
 * methods then append to problems_, which is moved out to the caller. InspectPointer also reads
 * texts_, so collection has to finish before inspection starts. DrawnBelowTheWorld stands apart:
 * it uses none of the lists and compares draw orders only.
 */
#include "LayoutInspection.h"

#include "hud/FlyingItemBursts.h"
#include "hud/TutorialObject.h"
#include "onboarding/TutorialPointerPresenter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace gametest {

namespace {

// Rounding of layout and glyph metrics, in screen pixels.
constexpr float Slack = 2;

// Corners 0 and 2 are opposite ones, so min and max give a positive size even when a negative
// scale mirrors the object. This holds for parts that are not turned; the cast needs an object
// with a RectTransform.
engine::Rect WorldRect(const engine::GameObject& object)
{
    engine::Vector3 corners[4];
    static_cast<const engine::RectTransform&>(object.GetTransform()).GetWorldCorners(corners);
    return engine::Rect::MinMax({ std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y) },
        { std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y) });
}

// The box round a part that may be turned (an arrow's head).
engine::Rect BoundsOf(const engine::GameObject& object)
{
    engine::Vector3 corners[4];
    static_cast<const engine::RectTransform&>(object.GetTransform()).GetWorldCorners(corners);
    engine::Vector2 low { corners[0].x, corners[0].y }, high = low;
    // All four corners count: a square of side 10 turned by 45 degrees has corners 0 and 2 on one
    // vertical or horizontal line, a box without area, while the four together give about 14 by
    // 14.
    for (const auto& corner : corners) {
        low = { std::min(low.x, corner.x), std::min(low.y, corner.y) };
        high = { std::max(high.x, corner.x), std::max(high.y, corner.y) };
    }
    return engine::Rect::MinMax(low, high);
}

// Lenient by Slack on each side: with an outer left edge at 100, an inner one at 98 passes and one
// at 97 does not.
bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack && inner.XMax() <= outer.XMax() + Slack
        && inner.YMax() <= outer.YMax() + Slack;
}

std::string PathOf(const engine::GameObject& object)
{
    std::string path = object.Name();
    for (auto* up = object.GetTransform().Parent(); up; up = up->Parent())
        path = up->GetGameObject().Name() + "/" + path;
    return path;
}

// The walk starts at the object itself, so an object counts as below itself. InspectControl relies
// on that when the topmost taker is the control.
bool IsBelow(const engine::GameObject& object, const engine::GameObject& ancestor)
{
    for (const engine::Transform* up = &object.GetTransform(); up; up = up->Parent())
        if (&up->GetGameObject() == &ancestor)
            return true;
    return false;
}

// What the object's ancestors' masks leave of the screen.
engine::Rect Unmasked(const engine::GameObject& object, engine::Rect screen)
{
    for (const engine::Transform* up = &object.GetTransform(); up; up = up->Parent())
        if (auto* mask = up->GetGameObject().GetComponent<engine::RectMask>(); mask && mask->Enabled())
            screen = engine::Rect::Intersect(screen, WorldRect(up->GetGameObject()));
    return screen;
}

// The nearest object at or above the hit that the pointer's events go to; the hit itself when none.
engine::GameObject& TakerOf(engine::GameObject& hit)
{
    for (engine::Transform* up = &hit.GetTransform(); up; up = up->Parent())
        if (TakesPointer(up->GetGameObject()))
            return up->GetGameObject();
    // A picture that handles no events can still lie over a control and catch its taps, so it is
    // named as the taker itself.
    return hit;
}

engine::Graphic* OwnTarget(const engine::GameObject& object)
{
    for (auto* graphic : object.GetComponents<engine::Graphic>())
        if (graphic->raycastTarget && graphic->Enabled())
            return graphic;
    return nullptr;
}

// Where the laid-out text lies in the label's rectangle, by its alignment.
engine::Rect TextBox(engine::Label& label)
{
    const auto rect = WorldRect(label.GetGameObject());
    const auto size = label.ContentSize();
    // The content size is in the label's own units and the rectangle in screen units: a label 200
    // wide drawn 100 wide gives a scale of 0.5. A width of zero falls back to 1, which avoids a
    // division by zero.
    const float scale
        = rect.width > 0 && label.Rect().GetRect().width > 0 ? rect.width / label.Rect().GetRect().width : 1;
    // Capped at the rectangle, so overflow does not show in this box; InspectText measures it
    // separately from the content size.
    const float width = std::min(rect.width, size.x * scale), height = std::min(rect.height, size.y * scale);
    // The alignment counts row by row from the top left: 5 gives column 2 and row 1, right-aligned
    // and centred in height. Y grows upwards, so row 0 sits at YMax.
    const int column = static_cast<int>(label.Alignment()) % 3, row = static_cast<int>(label.Alignment()) / 3;
    const float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - width) / 2 : rect.XMax() - width;
    const float y = row == 0 ? rect.YMax() - height : row == 1 ? rect.y + (rect.height - height) / 2 : rect.y;
    return { x, y, width, height };
}

bool LooksLikeAName(const std::string& text)
{
    if (text.find('_') == std::string::npos)
        return false;
    return std::none_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; });
}

} // namespace

bool TakesPointer(const engine::GameObject& object)
{
    for (auto* selectable : object.GetComponents<engine::Selectable>())
        if (selectable->Enabled() && selectable->IsInteractable())
            return true;
    // The order matters: a scroll view with an interactable selectable has already counted as a
    // taker, while any other stops here before its handlers are looked at.
    if (object.GetComponent<engine::ScrollRect>())
        return false;
    return object.GetComponent<engine::IPointerClickHandler>() || object.GetComponent<engine::IBeginDragHandler>()
        || object.GetComponent<engine::IPointerDownHandler>();
}

LayoutInspection::LayoutInspection(engine::UISystem& ui, ScreenLevel level)
    : ui_(ui)
    , level_(std::move(level))
    , safe_(ui.Screen().SafeArea())
{ }

void LayoutInspection::Collect(engine::GameObject& object)
{
    if (!object.ActiveInHierarchy())
        return;
    if (TakesPointer(object) && OwnTarget(object))
        controls_.push_back(&object);
    if (auto* label = object.GetComponent<engine::Label>(); label && label->Enabled() && !label->Text().empty())
        texts_.push_back(&object);
    if (auto* pointer = object.GetComponent<lumvale::TutorialPointerPresenter>(); pointer && pointer->Target())
        pointers_.push_back(&object);
    for (std::size_t i = 0; i < object.GetTransform().ChildCount(); ++i)
        Collect(object.GetTransform().GetChild(i).GetGameObject());
}

void LayoutInspection::CollectAll()
{
    ui_.Layout();
    // Nested canvases are left out since Collect reaches them from their root; taking them too
    // would list their objects twice. The set is ordered by address, so the order of the messages
    // is not fixed between runs.
    std::set<engine::GameObject*> roots;
    for (auto* canvas : ui_.SortedCanvases())
        if (canvas->IsRootCanvas())
            roots.insert(&canvas->GetGameObject());
    for (auto* root : roots)
        Collect(*root);
}

std::vector<std::string> LayoutInspection::PointerProblems()
{
    CollectAll();
    for (auto* pointer : pointers_)
        InspectPointer(*pointer);
    return std::move(problems_);
}

std::vector<std::string> LayoutInspection::Problems()
{
    CollectAll();
    for (auto* control : controls_)
        InspectControl(*control);
    for (auto* text : texts_)
        InspectText(*text);
    for (auto* pointer : pointers_)
        InspectPointer(*pointer);
    return std::move(problems_);
}

void LayoutInspection::InspectControl(engine::GameObject& control)
{
    const engine::Rect screen { 0, 0, static_cast<float>(ui_.Screen().width), static_cast<float>(ui_.Screen().height) };
    const auto rect = WorldRect(control);
    const auto open = Unmasked(control, screen);
    const auto seen = engine::Rect::Intersect(rect, open);
    if (seen.width <= 0 || seen.height <= 0)
        return;
    // A backdrop that catches taps around a popup is meant to lie under it.
    if (seen.width * seen.height >= 0.9f * screen.width * screen.height)
        return;
    if (!Inside(seen, safe_))
        problems_.push_back(fmt::format("{} reaches outside the safe area", PathOf(control)));
    const auto* own = OwnTarget(control);
    const int level = level_(control);
    // Nine points at 20, 50 and 80 percent of the visible part: for one 100 wide starting at x =
    // 10 they lie at 30, 60 and 90. This keeps clear of the edges, where neighbours may touch.
    for (const float fx : { 0.2f, 0.5f, 0.8f })
        for (const float fy : { 0.2f, 0.5f, 0.8f }) {
            const engine::Vector2 point { seen.x + seen.width * fx, seen.y + seen.height * fy };
            const auto hits = ui_.RaycastAll(point);
            const bool reaches = std::any_of(hits.begin(), hits.end(), [&](const engine::RaycastResult& hit) {
                return hit.graphic == own || (hit.gameObject && IsBelow(*hit.gameObject, control));
            });
            // A point where the control itself is not hit says nothing about covering, so it is
            // passed over.
            if (!reaches || hits.empty() || !hits.front().gameObject)
                continue;
            auto& taker = TakerOf(*hits.front().gameObject);
            // Hits on the control or its children are its own, and a taker on a higher screen is
            // allowed. For a control at level 1, a taker at level 1 or -1 is reported and one at 2
            // is not.
            if (IsBelow(taker, control) || level_(taker) > level)
                continue;
            problems_.push_back(fmt::format(
                "{} is covered by {} at ({:.0f}, {:.0f})", PathOf(control), PathOf(taker), point.x, point.y));
            return;
        }
}

void LayoutInspection::InspectText(engine::GameObject& object)
{
    auto& label = *object.GetComponent<engine::Label>();
    if (label.color.a <= 0)
        return;
    const engine::Rect screen { 0, 0, static_cast<float>(ui_.Screen().width), static_cast<float>(ui_.Screen().height) };
    const auto box = TextBox(label);
    const auto open = Unmasked(object, screen);
    // Text partly scrolled away or off the screen is not judged at all.
    if (!Inside(box, open))
        return;
    const auto content = label.ContentSize();
    const auto local = label.Rect().GetRect();
    // Both sizes are in the label's own units, so canvas scaling plays no part: text needing 103
    // in a width of 100 is reported, 102 is not.
    if (content.x > local.width + Slack || content.y > local.height + Slack)
        problems_.push_back(fmt::format("\"{}\" ({}) does not fit its {:.0f}x{:.0f} box: it needs {:.0f}x{:.0f}",
            label.Text(), PathOf(object), local.width, local.height, content.x, content.y));
    if (namesAreFaults && LooksLikeAName(label.Text()))
        problems_.push_back(fmt::format("\"{}\" ({}) reads as an asset or key name", label.Text(), PathOf(object)));
    if (!Inside(box, safe_))
        problems_.push_back(fmt::format("\"{}\" ({}) lies outside the safe area", label.Text(), PathOf(object)));
    // The text is drawn on the nearest picture behind it: a card, a panel, a button.
    for (auto* up = object.GetTransform().Parent(); up; up = up->Parent()) {
        auto& holder = up->GetGameObject();
        if (holder.GetComponent<engine::Canvas>())
            break;
        const auto* picture = holder.GetComponent<engine::Image>();
        // An invisible picture is passed over and the search goes on upwards; the first visible
        // one is judged and ends it, so a label is not measured against a panel further out.
        if (!picture || !picture->Enabled() || picture->color.a <= 0)
            continue;
        if (const auto held = WorldRect(holder); !Inside(box, held))
            problems_.push_back(
                fmt::format("\"{}\" ({}) at ({:.0f}, {:.0f}) {:.0f}x{:.0f} runs off {} at ({:.0f}, {:.0f}) "
                            "{:.0f}x{:.0f}",
                    label.Text(), PathOf(object), box.x, box.y, box.width, box.height, PathOf(holder), held.x, held.y,
                    held.width, held.height));
        break;
    }
}

void LayoutInspection::InspectPointer(engine::GameObject& pointer)
{
    auto& target = pointer.GetComponent<lumvale::TutorialPointerPresenter>()->Target()->GetGameObject();
    std::vector<engine::Image*> parts;
    for (auto* part : pointer.GetComponentsInChildren<engine::Image>())
        if (part->Enabled() && part->color.a > 0)
            parts.push_back(part);
    for (auto* text : texts_) {
        if (!IsBelow(*text, target))
            continue;
        auto& label = *text->GetComponent<engine::Label>();
        const auto box = TextBox(label);
        for (auto* part : parts) {
            const auto over = engine::Rect::Intersect(box, BoundsOf(part->GetGameObject()));
            // Both sides of the overlap must exceed Slack, so edges that only touch pass. The
            // first covering part ends the search, which keeps it to one message for each text
            // under a pointer.
            if (over.width > Slack && over.height > Slack) {
                problems_.push_back(fmt::format(
                    "{} covers \"{}\" ({}) that it points at", PathOf(pointer), label.Text(), PathOf(*text)));
                break;
            }
        }
    }
}

std::vector<std::string> LayoutInspection::DrawnBelowTheWorld(engine::Canvas& canvas) const
{
    auto& sorting = *canvas.SortingCanvas();
    const engine::DrawOrder order { engine::SortingLayers::Value(sorting.SortingLayerName()), sorting.SortingOrder(),
        engine::DrawOrder::CanvasRoot, 0 };
    std::vector<std::string> below;
    for (const auto* renderer : engine::Renderer::Enabled()) {
        // A reward in flight leaves the screen that paid it for its counter, over every screen.
        if (renderer->GetGameObject().GetComponentInParent<lumvale::FlyingItemBursts>())
            continue;
        const auto drawn = renderer->Order();
        // Compared by layer, then order, then kind: a renderer in a higher layer is reported
        // whatever its order, and an exact tie is not. The last field of the draw order takes no
        // part.
        if (std::tie(drawn.layer, drawn.order, drawn.kind) > std::tie(order.layer, order.order, order.kind))
            below.push_back(fmt::format(
                "{} is drawn beneath {}", PathOf(canvas.GetGameObject()), PathOf(renderer->GetGameObject())));
    }
    return below;
}

} // namespace gametest
