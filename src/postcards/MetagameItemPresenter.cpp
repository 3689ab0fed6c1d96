/*
 * Parses a prop's comma-separated ids and switches the prop between shown and hidden, at once or
 * with animation. Initialize sets the resting state through SetOn or SetOff; Collect makes the one
 * change the item type allows through Show or Hide, which play one clip and queue a second. The
 * ids are parsed on first use and kept, so a later change of Id has no effect.
 */
#include "postcards/MetagameItemPresenter.h"

#include "hud/AnimationExtensions.h"
#include "hud/PolygonShapeToMesh.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "postcards/MetagameItemPositionMarker.h"

namespace lumvale {

// Blanks are trimmed from each part, but an empty part stays in the list as an empty id: "a, b,,c"
// gives four ids, the third of them empty, and a text of blanks alone gives one empty id.
std::vector<std::string> MetagameItemPresenter::ParseIds(std::string_view text)
{
    std::vector<std::string> ids;
    if (text.empty())
        return ids;
    constexpr std::string_view blanks = " \t\r\n";
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        auto part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const auto first = part.find_first_not_of(blanks);
        part = first == std::string_view::npos ? std::string_view {} : part.substr(first);
        // For a blank part find_last_not_of gives npos, and npos + 1 wraps to 0, so the cut leaves
        // an empty part.
        part = part.substr(0, part.find_last_not_of(blanks) + 1);
        ids.emplace_back(part);
        if (comma == std::string_view::npos)
            return ids;
        start = comma + 1;
    }
}

void MetagameItemPresenter::Awake()
{
    animation_ = GetComponent<engine::Animation>();
    GetIds();
}

const std::vector<std::string>& MetagameItemPresenter::GetIds() const
{
    if (!parsed_) {
        ids_ = ParseIds(Id);
        parsed_ = true;
    }
    return ids_;
}

bool MetagameItemPresenter::HasId() const
{
    // Only the first id counts here, so an empty text and a list that starts with a comma both
    // give false.
    return !GetIds().empty() && !GetIds().front().empty();
}

bool MetagameItemPresenter::HasId(const std::string& id) const
{
    for (const auto& own : GetIds())
        if (own == id)
            return true;
    return false;
}

engine::Transform& MetagameItemPresenter::OrderButtonPosition() const
{
    return orderButtonPoint ? *orderButtonPoint : GetTransform();
}

engine::Vector3 MetagameItemPresenter::PostcardContainerPosition() const
{
    return postcardContainerPositionMarker ? postcardContainerPositionMarker->Position() : engine::Vector3 {};
}

void MetagameItemPresenter::Initialize(bool awarded)
{
    const bool on = itemType == ItemType::StartsInvisibleAndGetsAdded ? awarded : !awarded;
    if (on)
        SetOn();
    else
        SetOff();
}

void MetagameItemPresenter::SetOn()
{
    GetIds();
    if (mainContainer)
        mainContainer->SetActive(true);
}

void MetagameItemPresenter::SetOff()
{
    GetIds();
    if (mainContainer)
        mainContainer->SetActive(false);
}

void MetagameItemPresenter::Collect()
{
    // The emitters get their shape before Show or Hide starts the clips, and they all share one
    // mesh. Without an outline, or when it yields no mesh, they keep the shape they had.
    if (shapeOutline)
        if (auto outline = shapeOutline->CreateMesh())
            for (auto* particles : GetComponentsInChildren<engine::ParticleSystem>(true)) {
                particles->shape.enabled = true;
                particles->shape.shapeType = engine::ParticleSystem::ShapeType::Mesh;
                particles->shape.mesh = outline;
            }
    if (itemType == ItemType::StartsInvisibleAndGetsAdded)
        Show();
    else
        Hide();
}

void MetagameItemPresenter::Show()
{
    SetOn();
    PlayThenQueue(openAnimation, idleAnimation);
}

void MetagameItemPresenter::Hide()
{
    // The container stays on so the close clip can be seen; the off clip ends it.
    SetOn();
    PlayThenQueue(closeAnimation, offAnimation);
}

void MetagameItemPresenter::PlayThenQueue(
    const std::shared_ptr<engine::AnimationClip>& first, const std::shared_ptr<engine::AnimationClip>& then)
{
    // A call can come before Awake has run, so the component is looked up here as well.
    if (!animation_)
        animation_ = GetComponent<engine::Animation>();
    if (!animation_)
        return;
    if (first)
        AnimationExtensions::PlayAnimationClip(*animation_, first);
    if (then)
        AnimationExtensions::QueueAnimationClip(*animation_, then);
}

} // namespace lumvale
