/*
 * Lays out the registered canvases, turns them and the world's renderers into one sorted draw
 * list, and routes pointer and typed input to the objects under the pointer or in focus. Changes
 * to rects only mark work, either one moved rect or the whole tree, and Layout does it when
 * drawing or raycasting next asks. Drawing and raycasting walk the trees in the same order, so
 * what is drawn last is hit first. Each pointer keeps its own state between events, checked for
 * destroyed objects before use.
 */
#include "platform/ui/UISystem.h"

#include "platform/ui/InputField.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// The newest living system; the static Notify functions and ForgetMoved act on it. Each system
// restores its predecessor when destroyed, so systems must go in the reverse order of their
// creation.
UISystem* current = nullptr;

// Calls the handlers on the nearest object, from the target upwards, that has an active one, and
// returns that object. Active handlers on the same object are all called; the search climbs no
// further.
template <class Handler, class F> GameObject* ExecuteHierarchy(GameObject* target, F&& call)
{
    for (GameObject* object = target; object;) {
        bool handled = false;
        for (auto* component : object->GetComponents<Component>()) {
            auto* handler = dynamic_cast<Handler*>(component);
            if (handler && component->IsActiveAndEnabled()) {
                call(*handler);
                handled = true;
            }
        }
        if (handled)
            return object;
        Transform* parent = object->GetTransform().Parent();
        object = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// The same search without the call, used to learn who would take a click or a drag before it
// happens.
template <class Handler> GameObject* FindHandler(GameObject* target)
{
    for (GameObject* object = target; object;) {
        for (auto* component : object->GetComponents<Component>()) {
            if (dynamic_cast<Handler*>(component) && component->IsActiveAndEnabled())
                return object;
        }
        Transform* parent = object->GetTransform().Parent();
        object = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

template <class Handler, class F> void Execute(GameObject* target, F&& call)
{
    if (!target)
        return;
    for (auto* component : target->GetComponents<Component>()) {
        auto* handler = dynamic_cast<Handler*>(component);
        if (handler && component->IsActiveAndEnabled())
            call(*handler);
    }
}

// The upright box around the transformed corners, with y turned to run down from the top. On a
// screen 600 high, world y from 100 to 150 becomes 450 to 500. For a rotated rect the box is
// larger than the rect itself.
Rect ScreenBounds(const Matrix4x4& matrix, const Rect& r, float screenHeight)
{
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vector2 corner : { r.Min(), Vector2 { r.x, r.YMax() }, r.Max(), Vector2 { r.XMax(), r.y } }) {
        const Vector3 p = matrix.MultiplyPoint({ corner.x, corner.y, 0 });
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, screenHeight - p.y);
        maxY = std::max(maxY, screenHeight - p.y);
    }
    return { minX, minY, maxX - minX, maxY - minY };
}

// The objects a pointer remembers between events.
std::array<GameObject**, 5> Tracked(PointerEventData& data)
{
    // Addresses of the fields, so that callers can clear them. The order pairs up with
    // PointerState::held, index by index.
    return { &data.pointerEnter, &data.pointerPress, &data.rawPointerPress, &data.pointerDrag,
        &data.pointerCurrentRaycast };
}

} // namespace

UISystem::UISystem(IFontProvider& fonts, ScreenMetrics screen)
    : fonts_(fonts)
    , screen_(screen)
    , previous_(current)
{
    current = this;
}

UISystem::~UISystem()
{
    current = previous_;
}

UISystem* UISystem::Current()
{
    return current;
}

void UISystem::NotifyLayoutChanged()
{
    // A pass sets rects itself; without the inLayout_ test it could mark itself dirty and the next
    // call would lay out again.
    if (current && !current->inLayout_)
        current->dirty_ = true;
}

namespace {

// Whether a rect can be resolved on its own after a move: one a layout group places, or one that
// holds a canvas, goes through the whole pass.
bool PlacedAlone(const RectTransform& rect)
{
    // ResolveMoved reads the parent's rect without a check, so a rect with no parent rect must not
    // pass here.
    const RectTransform* parent = rect.ParentRect();
    const LayoutGroup* group = parent ? parent->Components().layoutGroup : nullptr;
    return parent && !(group && group->IsActiveAndEnabled()) && !rect.Components().canvas;
}

} // namespace

void UISystem::NotifyMoved(RectTransform& rect)
{
    if (!current || current->inLayout_)
        return;
    if (PlacedAlone(rect))
        current->moved_.push_back(&rect);
    else
        current->dirty_ = true;
}

// The queue holds plain pointers, so a rect must be taken out before it is destroyed.
void UISystem::ForgetMoved(RectTransform& rect)
{
    if (current && !current->moved_.empty())
        std::erase(current->moved_, &rect);
}

bool UISystem::Registered(const Canvas* canvas) const
{
    return canvas && std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end();
}

void UISystem::ResolveMoved()
{
    for (RectTransform* rect : moved_) {
        // One the whole pass would not reach yet (inactive, or under no canvas of this system)
        // stays dirty until it does.
        const Canvas* root = nullptr;
        // No stop at the first canvas found: the last one met, the topmost, is the root.
        for (const Transform* t = rect; t; t = t->Parent())
            if (const RectTransform* up = t->AsRect(); up && up->Components().canvas)
                root = up->Components().canvas;
        if (!rect->IsDirty() || !rect->GetGameObject().ActiveInHierarchy() || !Registered(root)
            || !root->IsActiveAndEnabled())
            continue;
        // Its size and so its children's rects stay; only it moves within its parent.
        rect->Resolve(rect->ParentRect()->GetRect());
    }
    moved_.clear();
}

void UISystem::SetScreen(ScreenMetrics screen)
{
    if (screen == screen_)
        return;
    screen_ = screen;
    dirty_ = true;
}

void UISystem::Register(Canvas& canvas)
{
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvas.registration_ = ++registrations_;
        canvases_.push_back(&canvas);
    }
    dirty_ = true;
}

void UISystem::Unregister(Canvas& canvas)
{
    std::erase(canvases_, &canvas);
    for (auto& [id, state] : pointers_) {
        // An object destroyed since the last event (a pressed button let go) is not there to ask.
        ForgetDestroyed(state);
        // Forget objects under the canvas that goes away; their handlers must not run any more.
        for (GameObject** object : Tracked(state.data)) {
            if (*object && (*object)->GetTransform().IsChildOf(canvas.GetTransform()))
                *object = nullptr;
        }
    }
    dirty_ = true;
}

// The held handles were stored with the pointers after the last event. A handle that no longer
// gives the same object means the object is gone, and the raw pointer is cleared without being
// followed.
void UISystem::ForgetDestroyed(PointerState& state)
{
    const auto objects = Tracked(state.data);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (*objects[i] && state.held[i].Get() != *objects[i])
            *objects[i] = nullptr;
    }
}

// Does nothing when nothing changed, resolves just the queued rects when all of them can stand
// alone, and otherwise runs the whole pass. Returns whether either pass ran.
bool UISystem::Layout()
{
    if (!dirty_) {
        if (moved_.empty())
            return false;
        // Something made since the move (a layout group) may place a moved rect now.
        if (std::all_of(moved_.begin(), moved_.end(), [](const RectTransform* rect) { return PlacedAlone(*rect); })) {
            // Keeps NotifyMoved from adding to moved_ while ResolveMoved loops over it.
            inLayout_ = true;
            ++layoutPasses_;
            ResolveMoved();
            inLayout_ = false;
            return true;
        }
    }
    dirty_ = false;
    moved_.clear();
    inLayout_ = true;
    ++layoutPasses_;
    for (Canvas* canvas : canvases_) {
        if (!canvas->IsRootCanvas())
            continue;
        auto& root = canvas->Rect();
        const auto* scaler = canvas->GetComponent<CanvasScaler>();
        // The lower bound keeps the divisions below finite. With a scale of 2, a 1920 by 1080
        // screen gives a root of 960 by 540 units, which its local scale brings back to full size.
        const float scale = scaler && scaler->Enabled() ? std::max(scaler->ScaleFactorFor(screen_), 0.0001f) : 1.0f;
        const float width = static_cast<float>(screen_.width) / scale;
        const float height = static_cast<float>(screen_.height) / scale;
        // The root canvas covers the screen: world units are screen pixels, y up.
        const bool scaleChanged = canvas->scaleFactor_ != scale;
        canvas->scaleFactor_ = scale;
        root.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
        root.SetPivot({ 0.5f, 0.5f });
        root.SetAnchoredPosition({ 0, 0 });
        root.SetSizeDelta({ width, height });
        root.SetLocalScale({ scale, scale, 1 });
        const Rect screenRect { -width / 2, -height / 2, width, height };
        bool changed = root.IsDirty() || scaleChanged;
        if (root.IsDirty()) {
            // Resolve stands left of the || because changed is already true here and would
            // otherwise skip the call.
            changed = root.Resolve(screenRect) || changed;
            root.SetLocalPosition({ static_cast<float>(screen_.width) / 2, static_cast<float>(screen_.height) / 2, 0 });
        }
        if (auto* group = root.Components().layoutGroup; group && group->IsActiveAndEnabled())
            group->Arrange();
        LayoutChildren(root, changed);
    }
    inLayout_ = false;
    return true;
}

// Walks down even below unchanged rects, since a dirty one may lie deeper. A child is resolved if
// it is dirty or its parent changed; if its own rect comes out the same, the forced work ends
// there.
void UISystem::LayoutChildren(RectTransform& parent, bool parentChanged)
{
    const Rect parentRect = parent.GetRect();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        auto* child = parent.GetChild(i).AsRect();
        if (!child || !child->GetGameObject().ActiveSelf())
            continue;
        const CanvasComponents& components = child->Components();
        // The order matters: fitter, then Resolve, then group, then children, each step building
        // on the rect the one before left.
        if (auto* fitter = components.fitter; fitter && fitter->Enabled())
            fitter->Apply();
        const bool changed = (child->IsDirty() || parentChanged) ? child->Resolve(parentRect) : false;
        if (auto* group = components.layoutGroup; group && group->IsActiveAndEnabled())
            group->Arrange();
        LayoutChildren(*child, changed);
    }
}

std::vector<Canvas*> UISystem::SortedCanvases()
{
    std::vector<Canvas*> sorted;
    for (Canvas* canvas : canvases_) {
        // A nested canvas that sorts with its parent is left out, being reached through the
        // parent's tree.
        if (canvas->IsActiveAndEnabled() && canvas->SortingCanvas() == canvas)
            sorted.push_back(canvas);
    }
    // Registrations are unique, so the order is total and needs no stable sort.
    std::sort(sorted.begin(), sorted.end(), [](Canvas* a, Canvas* b) {
        const int la = SortingLayers::Value(a->SortingLayerName()), lb = SortingLayers::Value(b->SortingLayerName());
        if (la != lb)
            return la < lb;
        if (a->SortingOrder() != b->SortingOrder())
            return a->SortingOrder() < b->SortingOrder();
        return a->registration_ < b->registration_;
    });
    return sorted;
}

void UISystem::BuildDrawList(DrawList& list, const IWorldView* world)
{
    Layout();
    list.Clear();
    list.width = screen_.width;
    list.height = screen_.height;
    rootsScratch_.clear();
    for (Canvas* canvas : canvases_) {
        if (canvas->IsActiveAndEnabled() && canvas->SortingCanvas() == canvas) {
            rootsScratch_.push_back({ { SortingLayers::Value(canvas->SortingLayerName()), canvas->SortingOrder(),
                                          DrawOrder::CanvasRoot, static_cast<std::uint64_t>(canvas->registration_) },
                canvas, nullptr });
        }
    }
    for (Renderer* renderer : Renderer::Enabled()) {
        if (!renderer->IsActiveAndEnabled())
            continue;
        // The camera that culls the renderer wins over the given world view; with neither, the
        // renderer is not drawn.
        const Camera* camera = Camera::Culling(renderer->GetTransform());
        if (const IWorldView* view = camera ? camera : world)
            rootsScratch_.push_back({ renderer->Order(), nullptr, renderer, view });
    }
    // Every key is unique, so std::sort gives the same order a stable sort would, without the
    // temporary buffer a stable sort allocates on every call.
    std::sort(rootsScratch_.begin(), rootsScratch_.end(),
        [](const DrawRoot& a, const DrawRoot& b) { return a.order < b.order; });
    for (std::size_t i = 0; i < rootsScratch_.size(); ++i) {
        const DrawRoot& root = rootsScratch_[i];
        if (root.canvas)
            DrawCanvas(*root.canvas, static_cast<int>(i), list);
        else
            root.renderer->DrawThrough(list, *root.view, root.order, static_cast<int>(i));
    }
}

void UISystem::DrawCanvas(Canvas& canvas, int index, DrawList& list)
{
    DrawCommand prototype;
    prototype.sortingLayer = SortingLayers::Value(canvas.SortingLayerName());
    prototype.sortingOrder = canvas.SortingOrder();
    prototype.canvas = index;
    float alpha = 1;
    // A nested canvas with its own sorting is not reached from its parent's tree, so the groups
    // above it are gathered here. DrawNode adds the canvas's own group: 0.5 above and 0.5 on it
    // give 0.25.
    for (const Transform* t = canvas.GetTransform().Parent(); t; t = t->Parent()) {
        if (auto* group = t->GetComponent<CanvasGroup>(); group && group->Enabled()) {
            alpha *= group->alpha;
            if (group->ignoreParentGroups)
                break;
        }
    }
    DrawNode(canvas.Rect(), canvas.ScaleFactor(), alpha, false, {}, prototype, list, true);
}

void UISystem::DrawNode(RectTransform& node, float canvasScale, float alpha, bool clipped, const ClipRect& clip,
    DrawCommand& prototype, DrawList& list, bool isCanvasRoot)
{
    GameObject& object = node.GetGameObject();
    if (!object.ActiveSelf())
        return;
    const CanvasComponents& components = node.Components();
    if (!isCanvasRoot) {
        // Such a canvas has its own entry among the sorted roots; going on would draw it twice.
        if (auto* nested = components.canvas; nested && nested->Enabled() && nested->OverrideSorting())
            return;
    }
    // The transform keeps its world matrix until it or a parent moves, so a still element costs
    // no matrix products here.
    const Matrix4x4& matrix = node.LocalToWorldMatrix();
    if (auto* group = components.group; group && group->Enabled())
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    // One prototype serves the whole walk and the last node visited left its own clip in it, so it
    // is set anew before each Populate.
    prototype.clipped = clipped;
    prototype.clip = clip;
    // One graphic per object, as a canvas element has. One wholly outside its mask is not drawn:
    // a long list scrolled by its viewport then costs only the rows in sight.
    if (auto* graphic = components.graphic; graphic && graphic->Enabled()) {
        // Only this graphic is skipped. Its children are still visited, as they may reach into the
        // clip where it does not.
        if (!clipped || !OutsideClip(matrix, graphic->DrawnRect(), clip)) {
            GraphicDrawContext context { list, matrix, alpha, canvasScale, screen_.height, prototype };
            graphic->Populate(context);
        }
    }
    if (auto* mask = components.mask; mask && mask->Enabled()) {
        // The mask cuts its children but not its own graphic, drawn just above. Masks inside masks
        // narrow down: x 0 to 100 outside and 50 to 200 inside leave 50 to 100.
        const Rect bounds = ScreenBounds(matrix, node.GetRect(), static_cast<float>(screen_.height));
        ClipRect own { bounds.x, bounds.y, bounds.width, bounds.height };
        if (clipped) {
            const Rect meet = Rect::Intersect({ clip.x, clip.y, clip.width, clip.height }, bounds);
            own = { meet.x, meet.y, meet.width, meet.height };
        }
        const ClipRect childClip = own;
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            if (auto* child = node.GetChild(i).AsRect())
                DrawNode(*child, canvasScale, alpha, true, childClip, prototype, list, false);
        }
        return;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (auto* child = node.GetChild(i).AsRect())
            DrawNode(*child, canvasScale, alpha, clipped, clip, prototype, list, false);
    }
}

bool UISystem::OutsideClip(const Matrix4x4& matrix, const Rect& rect, const ClipRect& clip) const
{
    const Rect bounds = ScreenBounds(matrix, rect, static_cast<float>(screen_.height));
    return bounds.x > clip.x + clip.width || bounds.XMax() < clip.x || bounds.y > clip.y + clip.height
        || bounds.YMax() < clip.y;
}

// Goes through the canvases from the top one down and the hits in each from last drawn to first,
// so the front result is the topmost.
std::vector<RaycastResult> UISystem::RaycastAll(Vector2 screenPoint)
{
    Layout();
    std::vector<RaycastResult> results;
    auto sorted = SortedCanvases();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        Canvas& canvas = **it;
        auto* raycaster = canvas.GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->Enabled())
            continue;
        bool blocked = false;
        // Covers the groups above a separately sorted canvas, which RaycastNode does not see; it
        // starts at the canvas itself.
        for (const Transform* t = canvas.GetTransform().Parent(); t && !blocked; t = t->Parent()) {
            if (auto* group = t->GetComponent<CanvasGroup>(); group && group->Enabled()) {
                blocked = !group->blocksRaycasts;
                if (group->ignoreParentGroups)
                    break;
            }
        }
        if (blocked)
            continue;
        std::vector<Hit> hits;
        RaycastNode(canvas.Rect(), canvas, screenPoint, false, {}, hits, true);
        // Hits were collected in draw order; the last drawn is on top.
        for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
            results.push_back({ &hit->graphic->GetGameObject(), hit->graphic, &canvas,
                SortingLayers::Value(canvas.SortingLayerName()), canvas.SortingOrder() });
        }
    }
    return results;
}

void UISystem::RaycastNode(RectTransform& node, Canvas& canvas, Vector2 point, bool clipped, const Rect& clip,
    std::vector<Hit>& hits, bool isCanvasRoot)
{
    GameObject& object = node.GetGameObject();
    if (!object.ActiveSelf())
        return;
    const CanvasComponents& components = node.Components();
    if (!isCanvasRoot) {
        if (auto* nested = components.canvas; nested && nested->Enabled() && nested->OverrideSorting())
            return;
    }
    if (auto* group = components.group; group && group->Enabled() && !group->blocksRaycasts)
        return;
    const Matrix4x4& matrix = node.LocalToWorldMatrix();
    const Rect r = node.GetRect();
    const bool insideClip = !clipped || clip.Contains(point);
    if (insideClip) {
        // Testing in the node's own space hits rotated and scaled rects exactly, where the screen
        // box would be too wide.
        const Vector3 local = matrix.InverseAffine().MultiplyPoint({ point.x, point.y, 0 });
        const Vector2 localPoint { local.x, local.y };
        if (r.Contains(localPoint)) {
            auto* graphic = components.graphic;
            if (graphic && graphic->Enabled() && graphic->raycastTarget && graphic->IsRaycastLocationValid(localPoint))
                hits.push_back({ graphic, &canvas });
        }
    }
    Rect childClip = clip;
    if (auto* mask = components.mask; mask && mask->Enabled()) {
        const Rect bounds = ScreenBounds(matrix, r, static_cast<float>(screen_.height));
        // Back to y up for comparing with the pointer.
        const Rect upBounds { bounds.x, static_cast<float>(screen_.height) - bounds.YMax(), bounds.width,
            bounds.height };
        childClip = clipped ? Rect::Intersect(clip, upBounds) : upBounds;
        clipped = true;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (auto* child = node.GetChild(i).AsRect())
            RaycastNode(*child, canvas, point, clipped, childClip, hits, false);
    }
}

void UISystem::ProcessInput(const Input& input)
{
    for (const PointerEvent& event : input.Events())
        ProcessPointer(event);
    // Read after the pointer events, so a press that ends an edit takes effect before the same
    // frame's text is handed out.
    auto* focused = InputField::Focused();
    if (!focused)
        return;
    // Typed text is cut at the backspaces to keep the order: a, b, backspace, c becomes Type with
    // ab, Backspace, then Type with c.
    std::string run;
    for (char c : input.TypedText()) {
        if (c != '\b') {
            run.push_back(c);
            continue;
        }
        focused->Type(std::exchange(run, {}));
        focused->Backspace();
    }
    if (!run.empty())
        focused->Type(run);
    // Comes after the text, so characters typed before Return are still part of the edit.
    if (input.ReturnKeyDown())
        InputField::EndFocusedEdit();
}

// An object counts as hovered while the pointer is over it or a descendant. Moving between two
// children of one panel therefore exits the first and enters the second, and the panel hears
// nothing.
void UISystem::UpdateHover(PointerState& state, GameObject* target)
{
    PointerEventData& data = state.data;
    if (data.pointerEnter == target)
        return;
    // Exit the old chain up to the common ancestor, then enter the new one.
    std::vector<GameObject*> oldChain, newChain;
    for (GameObject* o = data.pointerEnter; o;) {
        oldChain.push_back(o);
        Transform* p = o->GetTransform().Parent();
        o = p ? &p->GetGameObject() : nullptr;
    }
    for (GameObject* o = target; o;) {
        newChain.push_back(o);
        Transform* p = o->GetTransform().Parent();
        o = p ? &p->GetGameObject() : nullptr;
    }
    for (GameObject* o : oldChain) {
        if (std::find(newChain.begin(), newChain.end(), o) != newChain.end())
            break;
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Changed between the two loops: exit handlers still see the old object, enter handlers the
    // new one.
    data.pointerEnter = target;
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (std::find(oldChain.begin(), oldChain.end(), *it) != oldChain.end())
            continue;
        Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void UISystem::ProcessPointer(const PointerEvent& event)
{
    PointerState& state = pointers_[event.pointerId];
    ForgetDestroyed(state);
    const auto objects = Tracked(state.data);
    HandlePointer(state, event);
    for (std::size_t i = 0; i < objects.size(); ++i)
        state.held[i] = *objects[i];
}

void UISystem::HandlePointer(PointerState& state, const PointerEvent& event)
{
    PointerEventData& data = state.data;
    // Events measure y from the top, the world from the bottom: 100 on a screen 600 high becomes
    // 500.
    const Vector2 position { event.x, static_cast<float>(screen_.height) - event.y };
    data.pointerId = event.pointerId;
    data.delta = position - data.position;
    data.position = position;
    const auto hits = RaycastAll(position);
    GameObject* target = hits.empty() ? nullptr : hits.front().gameObject;
    data.pointerCurrentRaycast = target;
    // With nothing under the pointer the last scale stays, so a drag that leaves the canvas keeps
    // its measure.
    if (!hits.empty())
        data.canvasScale = hits.front().canvas->ScaleFactor();

    if (event.type == PointerEvent::Type::Down) {
        // Hover comes before the press because a Selectable shows Pressed only while hovered, and
        // a touch may land without any move before it.
        UpdateHover(state, target);
        state.pressed = true;
        data.used = false;
        data.pressPosition = position;
        data.delta = { 0, 0 };
        data.eligibleForClick = true;
        data.dragging = false;
        data.rawPointerPress = target;
        // A press outside the field being edited ends its edit.
        if (auto* focused = InputField::Focused();
            focused && FindHandler<IPointerClickHandler>(target) != &focused->GetGameObject())
            InputField::EndFocusedEdit();
        GameObject* pressed
            = ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // With no down handler, the object that would take the click is remembered, so an object
        // that handles clicks alone still gets them.
        data.pointerPress = pressed ? pressed : FindHandler<IPointerClickHandler>(target);
        // Chosen once, at the press; later moves keep sending drags here even when the pointer is
        // elsewhere.
        data.pointerDrag = FindHandler<IDragHandler>(target);
        return;
    }
    if (event.type == PointerEvent::Type::Move) {
        UpdateHover(state, target);
        if (!state.pressed || !data.pointerDrag)
            return;
        if (!data.dragging && (position - data.pressPosition).Magnitude() >= dragThreshold) {
            data.dragging = true;
            Execute<IBeginDragHandler>(data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            // When a drag starts on a button inside a ScrollRect, the scroll takes over: the
            // button gets its up event and loses the click. A Slider takes both press and drag, so
            // it keeps its press.
            if (data.pointerPress != data.pointerDrag) {
                Execute<IPointerUpHandler>(data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                data.eligibleForClick = false;
                data.pointerPress = nullptr;
                data.rawPointerPress = nullptr;
            }
        }
        // Tested again because a handler above may have led to Unregister, which clears
        // pointerDrag. The move that starts the drag also counts as its first step.
        if (data.dragging && data.pointerDrag)
            Execute<IDragHandler>(data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data); });
        return;
    }
    // Up.
    if (!state.pressed)
        return;
    state.pressed = false;
    // Goes to the pressed object, not the one under the pointer, so a control the pointer has slid
    // off still lets go of its press.
    Execute<IPointerUpHandler>(data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(target);
    // A click needs press and release to lead to the same handler, and no drag that took the press
    // away.
    if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick) {
        ++data.clickCount;
        Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging && data.pointerDrag)
        Execute<IEndDragHandler>(data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Cleared last, since the up, click and end-drag handlers receive this same data.
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.eligibleForClick = false;
    // A released touch leaves; the mouse stays where it is.
    if (event.pointerId != 0)
        UpdateHover(state, nullptr);
}

} // namespace engine
