/*
 * Keeps the list of enabled renderers and prepares each one's draw call. OnEnable and OnDisable
 * maintain the list, and DrawThrough checks visibility, fills a command prototype with the sort
 * keys and passes it to the virtual Draw.
 */
#include "platform/render/Renderer.h"

#include "platform/render/IWorldView.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Renderer*>& Registry()
{
    // A function-local static is built on first use, so it is ready whatever the order of static
    // initialisation.
    static std::vector<Renderer*> renderers;
    return renderers;
}

std::uint64_t nextEnableSequence = 0;

} // namespace

void WorldDrawContext::ToScreen(Vector3 world, float (&out)[2]) const
{
    const Vector3 screen = view.WorldToScreenPoint(world);
    out[0] = screen.x;
    out[1] = static_cast<float>(list.height) - screen.y;
}

int Renderer::SortingLayerValue() const
{
    return SortingLayers::Value(sortingLayerName);
}

void Renderer::DrawThrough(DrawList& list, const IWorldView& view, const DrawOrder& order, int drawIndex)
{
    // Only the object's position is tested, not the extent of what it draws.
    if (!view.Sees(GetTransform().Position()))
        return;
    WorldDrawContext context { list, view, {} };
    context.prototype.sortingLayer = order.layer;
    context.prototype.sortingOrder = order.order;
    context.prototype.canvas = drawIndex;
    context.prototype.name = Name();
    Draw(context);
}

const std::vector<Renderer*>& Renderer::Enabled()
{
    return Registry();
}

void Renderer::OnEnable()
{
    // The later enabled draws on top at an equal layer and order.
    enableSequence_ = ++nextEnableSequence;
    // Enabling again appends at the end with a higher sequence, so the list stays in sequence
    // order.
    Registry().push_back(this);
}

void Renderer::OnDisable()
{
    std::erase(Registry(), this);
}

} // namespace engine
